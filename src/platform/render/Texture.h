// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// An RGBA8 image the renderer can sample: sprite and glyph atlases, particle discs, model
// skins. The pixels stay on the CPU side too, so a texture works headless and can be
// updated piecewise (a glyph atlas fills in on demand); the GL backend uploads whatever
// changed before the next draw. Row 0 is the top of the image; uv (0, 0) is its top-left.
// Owned by whoever made it (an atlas, a font, a material through shared_ptr); copying is
// not allowed.
class Texture {
public:
    // `rgba` holds width * height * 4 bytes, or is null for a transparent image.
    Texture(int width, int height, const std::uint8_t* rgba = nullptr);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Reads a PNG (or any image stb_image knows). Null with `error` filled when it fails.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& file, std::string* error = nullptr);
    // The same, but only the size is read now; the pixels are decoded when first asked for
    // (a headless run never asks for the interface's), or beside the game on a thread of
    // its own while decoding ahead is on. Null when the header is unreadable.
    static std::shared_ptr<Texture> LoadLater(const std::filesystem::path& file, std::string* error = nullptr);
    // On while something draws pixels (the GL backend): the interface's images will be
    // wanted within a few frames, and decoding them in the frame that first shows them
    // makes that frame long.
    static void SetDecodeAhead(bool ahead);
    // A texture whose decode ahead has finished and that nobody has taken yet, or null: the
    // backend uploads it before a frame needs it. Main thread only.
    static std::shared_ptr<Texture> TakeDecodedAhead();
    // A 1x1 opaque white texture shared by untextured draws.
    static const std::shared_ptr<Texture>& White();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const {
        if (!pendingFile_.empty()) Decode();
        return pixels_;
    }

    // Lets the backend free the CPU copy once it holds the whole image itself: an image read
    // from a file and not changed since gives its pixels up after the upload, and pixels()
    // reads the file again if anything asks later (a new GL context does). `beforeRelease`
    // runs first, while the pixels are still here, for an owner that measures them once.
    void AllowRelease(std::function<void(const Texture&)> beforeRelease = nullptr);
    // The backend's call after a full upload; true when the CPU copy went.
    bool ReleasePixels();
    bool pixelsResident() const { return !pixels_.empty(); }

    // Replaces a rectangle of pixels (rows of w * 4 bytes); parts outside are cut off.
    void Update(int x, int y, int w, int h, const std::uint8_t* rgba);
    // Sets every byte of every pixel to `value` (0: transparent).
    void Fill(std::uint8_t value);
    // Grows the image, keeping the old pixels at the top-left.
    void Resize(int width, int height);
    // Linear filtering (default) or nearest, for pixel-exact sprites.
    void SetLinearFilter(bool linear);
    bool linearFilter() const { return linear_; }

    // Bumped on every change so backends know when to upload again.
    std::uint64_t version() const { return version_; }
    // The band of rows [first, end) changed since the last ClearChanges (empty when only the
    // filter changed), and whether the filter did: an upload of the same size sends only those.
    std::pair<int, int> changedRows() const { return {changedFirst_, changedEnd_}; }
    bool filterChanged() const { return filterChanged_; }
    void ClearChanges() const;
    // A backend's handle for this texture (a GL name); 0 before the first upload.
    std::uint32_t backendHandle = 0;
    std::uint64_t backendGeneration = 0;  // which backend made the handle; a newer one starts over
    std::uint64_t uploadedVersion = 0;
    int uploadedWidth = 0;
    int uploadedHeight = 0;

    // The backend that owns handles sets this so a texture can free its handle when it goes.
    using Releaser = void (*)(std::uint32_t handle, std::uint64_t generation);
    static void SetReleaser(Releaser releaser);

private:
    void Decode() const;

    int width_;
    int height_;
    mutable std::vector<std::uint8_t> pixels_;
    mutable std::filesystem::path pendingFile_;  // not decoded yet
    std::filesystem::path sourceFile_;           // what the pixels are, while unchanged
    bool releasable_ = false;
    std::function<void(const Texture&)> beforeRelease_;
    struct Decoded {
        std::vector<std::uint8_t> pixels;  // empty when the file could not be read
        std::string error;
    };
    mutable std::future<Decoded> ahead_;  // the decode under way beside the game
    bool linear_ = true;
    std::uint64_t version_ = 1;
    mutable int changedFirst_ = 0, changedEnd_ = 0;
    mutable bool filterChanged_ = false;
};

}  // namespace engine
