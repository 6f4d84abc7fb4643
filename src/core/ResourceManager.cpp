// SPDX-License-Identifier: MIT
#include "core/ResourceManager.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

#include "core/FileUtility.h"
#include "platform/json/JsonReader.h"
#include "platform/log/Log.h"
#include "platform/prefs/Paths.h"

namespace {

// Returns none when the file cannot be opened or a read breaks off; an empty file gives an empty
// vector, so callers can tell the two cases apart.
std::optional<std::vector<std::uint8_t>> ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace

std::string ResourceManager::GetStreamUrl(std::string_view path) {
    return engine::Paths::assets().string() + "/" + std::string(path);
}

std::optional<std::filesystem::path> ResourceManager::PersistentPath(std::string_view file) {
    const std::filesystem::path relative(file);
    // Joining a path that has a root onto dataDir() can replace dataDir() instead of extending it,
    // so such names are refused, as is the empty one.
    bool safe = !file.empty() && !relative.has_root_path();
    // Whole path components are compared: "a..b" passes, while "a/../b" is refused even though it
    // would end up inside the folder.
    for (const auto& part : relative) safe = safe && part != "..";
    if (!safe) {
        engine::LogError("ResourceManager: refused a file name outside the data folder: \"" + std::string(file) + "\"");
        return std::nullopt;
    }
    return engine::Paths::dataDir() / relative;
}

bool ResourceManager::SaveDataToPersistent(std::string_view file, std::string_view data) {
    return SaveDataToPersistent(
        file, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
}

bool ResourceManager::SaveDataToPersistent(std::string_view file, std::span<const std::uint8_t> data) {
    const auto path = PersistentPath(file);
    if (!path) return false;
    std::error_code error;
    // The error is not tested here: without the folder the stream below fails to open, and the
    // check after the write reports it.
    std::filesystem::create_directories(path->parent_path(), error);
    auto temporary = *path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        // Pushes the buffered bytes out now, so that a full disk shows in the stream state tested
        // next and not only when the stream closes.
        out.flush();
        if (!out) {
            engine::LogError("ResourceManager: could not write " + temporary.string());
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    // The stream was closed at the end of the block above, since Windows may refuse to rename an
    // open file. Up to this point the old file is untouched, so a failed save keeps the earlier
    // contents.
    std::filesystem::rename(temporary, *path, error);
    if (error) {
        engine::LogError("ResourceManager: could not replace " + path->string() + ": " + error.message());
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

// Answers through one of the two callbacks: within this call for a refused name or a file in the
// data folder, otherwise later from the routine. Either callback may be empty.
void ResourceManager::FetchBytes(std::string_view file, std::function<void(std::vector<std::uint8_t>)> callback,
                                 std::function<void()> onMissing) {
    const auto path = PersistentPath(file);
    if (!path) {
        if (onMissing) onMissing();
        return;
    }
    std::error_code error;
    if (std::filesystem::is_regular_file(*path, error)) {
        // A file that exists but cannot be read counts as missing; the packaged copy is not tried
        // in its place.
        if (auto bytes = ReadWhole(*path)) {
            if (callback) callback(std::move(*bytes));
            return;
        }
        engine::LogError("ResourceManager: could not read " + path->string());
        if (onMissing) onMissing();
        return;
    }
    // The name is copied into a string because the routine runs on after this call, when the
    // caller's view may no longer be valid.
    StartCoroutine(FetchFromStream(std::string(file), std::move(callback), std::move(onMissing)));
}

engine::Routine ResourceManager::FetchFromStream(std::string file,
                                                 std::function<void(std::vector<std::uint8_t>)> callback,
                                                 std::function<void()> onMissing) {
    // The packaged folder is fetched like a download: the answer comes in a later frame.
    co_await engine::NextFrame{};
    const std::string url = GetStreamUrl(file);
    auto bytes = ReadWhole(url);
    if (!bytes) {
        engine::LogError("ResourceManager: not found in the data or the packaged folder: " + file);
        if (onMissing) onMissing();
        co_return;
    }
    if (callback) callback(std::move(*bytes));
}

void ResourceManager::LoadSprite(const std::string& url, std::function<void(std::shared_ptr<Sprite>)> callback) {
    // A registered sprite reaches the callback within this call, a downloaded one only from the
    // routine, so callers must cope with both.
    if (auto sprite = GetResource<Sprite>(url)) {
        if (callback) callback(std::move(sprite));
        return;
    }
    StartCoroutine(DownloaderImage(url, std::move(callback)));
}

engine::Routine ResourceManager::DownloaderImage(std::string url,
                                                 std::function<void(std::shared_ptr<Sprite>)> callback) {
    if (!spriteFetcher) {
        engine::LogError("ResourceManager: no picture downloader for " + url);
        co_return;
    }
    // The lambda shares ownership of these three, so an answer that comes after the routine has
    // gone still writes to live memory.
    auto done = std::make_shared<bool>(false);
    auto result = std::make_shared<std::optional<Sprite>>();
    auto failure = std::make_shared<std::string>();
    // The fetcher may also answer before it returns; the flag is then already set and the loop
    // below waits no frame.
    spriteFetcher(url, [done, result, failure](std::optional<Sprite> sprite, std::string error) {
        *result = std::move(sprite);
        *failure = std::move(error);
        *done = true;
    });
    while (!*done) co_await engine::NextFrame{};
    // A failed download is only logged; the callback does not run.
    if (!*result) {
        engine::LogError(*failure);
        co_return;
    }
    auto sprite = std::make_shared<Sprite>(std::move(**result));
    // The url becomes the registry name, which is how LoadSprite finds the sprite the next time.
    sprite->name = url;
    sprite->pivot = {0.5f, 0.5f};
    ParseObj(sprite);
    if (callback) callback(std::move(sprite));
}

engine::Routine ResourceManager::LoadAssetBundle(std::string assetBundleInfo) {
    const std::string name = assetBundleInfo;
    // A bundle that is loading or loaded is not started again. A failed one is in neither list, so
    // it can be asked for once more.
    if (std::find(loadingAssetBundles.begin(), loadingAssetBundles.end(), name) != loadingAssetBundles.end() ||
        std::find(loadedAssetBundles.begin(), loadedAssetBundles.end(), name) != loadedAssetBundles.end()) {
        co_return;
    }
    loadingAssetBundles.push_back(name);
    // Counts in the average from the start: with one bundle finished, adding a second takes
    // loadPercent from 1 to 0.5.
    loadProgresses[name] = 0.0f;
    UpdateProgress();

    auto bytes = std::make_shared<std::optional<std::vector<std::uint8_t>>>();
    auto answered = std::make_shared<bool>(false);
    FetchBytes(
        name + ".u",
        [bytes, answered](std::vector<std::uint8_t> data) {
            *bytes = std::move(data);
            *answered = true;
        },
        [answered] { *answered = true; });
    // A plain frame loop: GCC 12 mishandles some awaited temporaries that own a lambda.
    while (!*answered) co_await engine::NextFrame{};
    // Both answers end the wait, but the bytes stay unset when the file was missing.
    if (!*bytes) {
        FinishBundle(name, false);
        co_return;
    }
    // Changes the bytes in place, so it has to come before the parse.
    FileUtility::Encypt(**bytes);
    std::string error;
    const nlohmann::json bundle =
        engine::ParseJson(std::string_view(reinterpret_cast<const char*>((*bytes)->data()), (*bytes)->size()), &error);
    if (!bundle.is_object()) {
        engine::LogError("ResourceManager: bundle " + name + " is not readable" +
                         (error.empty() ? std::string() : " (" + error + ")"));
        FinishBundle(name, false);
        co_return;
    }
    // Bundles skipped here still finish as loaded. The test for an empty one also keeps the
    // division below from dividing by zero.
    if (name.find("dependent") == std::string::npos && !bundle.empty()) {
        // Each asset adds an equal share: with four assets the progress goes 0.25, 0.5, 0.75, 1.
        const float weight = 1.0f / static_cast<float>(bundle.size());
        int thisFrame = 0;
        for (const auto& [key, value] : bundle.items()) {
            // Tested before registering, so a frame is waited only when more assets remain: 25
            // assets go in as 10, 10 and 5 with two waits, and exactly 10 need none.
            if (thisFrame == kRegistrationsPerFrame) {
                thisFrame = 0;
                co_await engine::NextFrame{};
            }
            // A string is stored without its JSON quotes; another kind of value is stored as its
            // JSON text.
            ParseObj(TextAsset{key, value.is_string() ? value.get<std::string>() : value.dump()});
            loadProgresses[name] += weight;
            ++thisFrame;
        }
    }
    FinishBundle(name, true);
}

void ResourceManager::FinishBundle(const std::string& name, bool loaded) {
    std::erase(loadingAssetBundles, name);
    if (loaded) {
        loadedAssetBundles.push_back(name);
        // Set outright, because rounded shares need not add up to exactly 1 and a skipped bundle
        // has added none.
        loadProgresses[name] = 1.0f;
    } else {
        // Without its entry a failed bundle no longer holds the average down.
        loadProgresses.erase(name);
    }
    UpdateProgress();
}

void ResourceManager::UpdateProgress() {
    // Reached when the only bundle failed; the mean below would divide by zero.
    if (loadProgresses.empty()) {
        loadPercent = 0.0f;
        return;
    }
    float sum = 0.0f;
    for (const auto& [name, progress] : loadProgresses) sum += progress;
    // A plain mean, whatever the bundle sizes: progresses of 1 and 0.5 give 0.75.
    loadPercent = sum / static_cast<float>(loadProgresses.size());
}

float ResourceManager::GetAssetLoadProgress(std::string_view assetInfo) const {
    auto it = loadProgresses.find(assetInfo);
    return it == loadProgresses.end() ? 0.0f : it->second;
}
