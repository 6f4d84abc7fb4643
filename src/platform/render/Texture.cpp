// SPDX-License-Identifier: MIT
#include "platform/render/Texture.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include <stb_image.h>

#include "platform/log/Log.h"

namespace engine {

namespace {
// Holds an image as RGBA bytes in memory, along with the version, changed rows and handle a render
// backend works from. The bytes may be absent: while pendingFile_ is set only the size is known,
// and Decode fetches them, from a background task if one was started, else from the file.
// ReleasePixels puts a texture back into that state. Update, Fill and Resize decode first and then
// clear sourceFile_, because the file no longer matches the pixels. The releaser, the decode-ahead
// switch and the list of decoding textures are shared by all textures.
Texture::Releaser gReleaser = nullptr;
bool gDecodeAhead = false;
// Textures decoding beside the game, until the backend takes them for an early upload.
std::vector<std::weak_ptr<Texture>>& DecodingAhead() {
    static std::vector<std::weak_ptr<Texture>> list;
    return list;
}
}  // namespace

Texture::Texture(int width, int height, const std::uint8_t* rgba)
    : width_(std::max(1, width)), height_(std::max(1, height)) {
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    if (rgba && width > 0 && height > 0) std::memcpy(pixels_.data(), rgba, pixels_.size());
}

Texture::~Texture() {
    if (backendHandle != 0 && gReleaser) gReleaser(backendHandle, backendGeneration);
}

void Texture::SetReleaser(Releaser releaser) { gReleaser = releaser; }
void Texture::SetDecodeAhead(bool ahead) {
    gDecodeAhead = ahead;
    // Drops only the list's weak references; a decode already started still belongs to its
    // texture, and Decode will collect it.
    if (!ahead) DecodingAhead().clear();
}

std::shared_ptr<Texture> Texture::TakeDecodedAhead() {
    auto& list = DecodingAhead();
    for (auto it = list.begin(); it != list.end();) {
        std::shared_ptr<Texture> texture = it->lock();
        // A zero wait polls without blocking. A texture whose result Decode has already taken has
        // no valid future, so it counts as done and is handed out too; an expired one is just
        // erased.
        const bool waiting = texture && texture->ahead_.valid() &&
                             texture->ahead_.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
        if (waiting) {
            ++it;
            continue;
        }
        it = list.erase(it);
        if (texture) return texture;
    }
    return nullptr;
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file, std::string* error) {
    int w = 0, h = 0, n = 0;
    stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    if (!data) {
        if (error) *error = file.string() + ": cannot read image (" + stbi_failure_reason() + ")";
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(w, h, data);
    stbi_image_free(data);
    texture->sourceFile_ = file;
    return texture;
}

std::shared_ptr<Texture> Texture::LoadLater(const std::filesystem::path& file, std::string* error) {
    int w = 0, h = 0, n = 0;
    if (!stbi_info(file.string().c_str(), &w, &h, &n)) {
        if (error) *error = file.string() + ": cannot read image (" + stbi_failure_reason() + ")";
        return nullptr;
    }
    // The constructor raises 0x0 to 1x1, so the real size is set afterwards and the placeholder
    // pixel dropped.
    auto texture = std::make_shared<Texture>(0, 0);
    texture->width_ = w;
    texture->height_ = h;
    texture->pixels_.clear();
    texture->pendingFile_ = file;
    texture->sourceFile_ = file;
    if (gDecodeAhead) {
        // Only the path and the size go to the thread; it touches nothing else.
        texture->ahead_ = std::async(std::launch::async, [file, w, h] {
            Decoded out;
            int dw = 0, dh = 0, dn = 0;
            stbi_uc* data = stbi_load(file.string().c_str(), &dw, &dh, &dn, 4);
            // The size from the header is already public, so an image that decodes to any other
            // size is refused.
            if (!data || dw != w || dh != h)
                out.error = data ? "its size changed" : "cannot decode it";
            else
                out.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
            if (data) stbi_image_free(data);
            return out;
        });
        DecodingAhead().push_back(texture);
    }
    return texture;
}

void Texture::Decode() const {
    const std::filesystem::path file = std::move(pendingFile_);
    // Cleared before decoding, so a failed read leaves transparent pixels and is not tried again
    // at every access.
    pendingFile_.clear();
    if (ahead_.valid()) {
        // Blocks until the thread is done. It also leaves the future invalid, so a decode after a
        // later ReleasePixels reads the file itself.
        Decoded decoded = ahead_.get();
        if (decoded.error.empty()) {
            pixels_ = std::move(decoded.pixels);
            return;
        }
        pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
        LogError(file.string() + ": cannot read image (" + decoded.error + ")");
        return;
    }
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    int w = 0, h = 0, n = 0;
    stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    if (!data || w != width_ || h != height_) {
        // Left transparent: the file changed or broke after its size was read.
        LogError(file.string() + ": cannot read image (" + (data ? "its size changed" : stbi_failure_reason()) + ")");
    } else {
        std::memcpy(pixels_.data(), data, pixels_.size());
    }
    if (data) stbi_image_free(data);
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::uint8_t white[4] = {255, 255, 255, 255};
    static const std::shared_ptr<Texture> texture = std::make_shared<Texture>(1, 1, white);
    return texture;
}

void Texture::AllowRelease(std::function<void(const Texture&)> beforeRelease) {
    releasable_ = true;
    beforeRelease_ = std::move(beforeRelease);
}

bool Texture::ReleasePixels() {
    // Only pixels that can be read back from an unedited file may go.
    if (!releasable_ || sourceFile_.empty() || !pendingFile_.empty() || pixels_.empty()) return false;
    if (beforeRelease_) {
        // Runs while the pixels are still there, and only for the first release.
        beforeRelease_(*this);
        beforeRelease_ = nullptr;
    }
    // Swapping with an empty vector frees the memory; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(pixels_);
    pendingFile_ = sourceFile_;
    return true;
}

void Texture::Update(int x, int y, int w, int h, const std::uint8_t* rgba) {
    if (!rgba) return;
    if (!pendingFile_.empty()) Decode();
    sourceFile_.clear();
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    if (x0 >= x1 || y0 >= y1) return;
    for (int row = y0; row < y1; ++row) {
        // Skips the source's clipped part: with x = -2 and w = 5, x0 is 0 and x1 is 3, so each row
        // copies 3 pixels starting at its third.
        const std::uint8_t* src = rgba + (static_cast<size_t>(row - y) * w + (x0 - x)) * 4;
        std::memcpy(&pixels_[(static_cast<size_t>(row) * width_ + x0) * 4], src, static_cast<size_t>(x1 - x0) * 4);
    }
    // One range covers all edits since ClearChanges: rows 2 to 4 and then 10 to 12 become 2 to 12,
    // end excluded. An empty range takes y0 as it is, or its leftover 0 would pull the start to
    // the top.
    changedFirst_ = changedEnd_ > changedFirst_ ? std::min(changedFirst_, y0) : y0;
    changedEnd_ = std::max(changedEnd_, y1);
    ++version_;
}

void Texture::Fill(std::uint8_t value) {
    if (!pendingFile_.empty()) Decode();
    sourceFile_.clear();
    std::fill(pixels_.begin(), pixels_.end(), value);
    changedFirst_ = 0;
    changedEnd_ = height_;
    ++version_;
}

void Texture::Resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (!pendingFile_.empty()) Decode();
    sourceFile_.clear();
    std::vector<std::uint8_t> grown(static_cast<size_t>(width) * height * 4, 0);
    // The overlap keeps its place from row 0, column 0; added space is transparent and anything
    // beyond the new size is cut off.
    const int copyW = std::min(width, width_), copyH = std::min(height, height_);
    for (int row = 0; row < copyH; ++row)
        std::memcpy(&grown[static_cast<size_t>(row) * width * 4], &pixels_[static_cast<size_t>(row) * width_ * 4],
                    static_cast<size_t>(copyW) * 4);
    pixels_ = std::move(grown);
    width_ = width;
    height_ = height;
    changedFirst_ = 0;
    changedEnd_ = height_;
    ++version_;
}

void Texture::SetLinearFilter(bool linear) {
    if (linear_ == linear) return;
    linear_ = linear;
    // Flagged apart from the changed rows, since the pixels stay the same.
    filterChanged_ = true;
    ++version_;
}

void Texture::ClearChanges() const {
    // version_ is left alone, so it keeps counting up across clears.
    changedFirst_ = changedEnd_ = 0;
    filterChanged_ = false;
}

}  // namespace engine
