// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "core/MonoSingleton.h"
#include "platform/time/Routine.h"

// The registry of loaded things by type and name: downloaded sprites and the texts of
// content bundles (templates of screens live in the screen catalog alone). Beside it,
// small file helpers for the user data folder with a fallback to the packaged assets
// folder, a loader of scrambled content bundles, and a sprite loader. One per game scene
// (a scene-resident singleton); the registry lives as long as the component.
class ResourceManager : public MonoSingleton<ResourceManager> {
public:
    // A named piece of a content bundle: its bytes as packed.
    struct TextAsset {
        std::string name;
        std::string text;
    };

    // A picture ready to draw: the whole image with its pivot at the centre. `image` holds
    // the decoded picture of whatever fetched it; the renderer turns it into a texture.
    struct Sprite {
        std::string name;
        std::shared_ptr<void> image;
        glm::vec2 size{0.0f};
        glm::vec2 pivot{0.5f, 0.5f};
    };

    // Fetches a picture; calls back with the sprite or with an error text. Set by the
    // network layer; without it every download fails with a logged error.
    using SpriteFetcher =
        std::function<void(const std::string& url, std::function<void(std::optional<Sprite>, std::string)> done)>;
    static inline SpriteFetcher spriteFetcher;

    using ObjectsByName = std::map<std::string, std::shared_ptr<void>, std::less<>>;
    std::unordered_map<std::type_index, ObjectsByName> resourceDic;
    float loadPercent = 0.0f;
    std::vector<std::string> loadedAssetBundles;
    std::vector<std::string> loadingAssetBundles;
    std::map<std::string, float, std::less<>> loadProgresses;

    static constexpr int kRegistrationsPerFrame = 10;

    // The object registered under type T and `name`, or null.
    template <class T>
    std::shared_ptr<T> GetResource(std::string_view name) const {
        auto type = resourceDic.find(std::type_index(typeid(T)));
        if (type == resourceDic.end()) return nullptr;
        auto it = type->second.find(name);
        if (it == type->second.end()) return nullptr;
        return std::static_pointer_cast<T>(it->second);
    }

    // Registers `obj` under its own type and its own name (a `name` field or `name()`);
    // a later object of the same type and name replaces the earlier one. Null is ignored.
    template <class T>
    void ParseObj(std::shared_ptr<T> obj) {
        if (!obj) return;
        std::string name = NameOf(*obj);
        resourceDic[std::type_index(typeid(T))][std::move(name)] = std::move(obj);
    }
    template <class T>
    void ParseObj(T obj) requires(!std::is_pointer_v<T>) {
        ParseObj(std::make_shared<T>(std::move(obj)));
    }

    // The packaged assets folder, "/", and `path`.
    static std::string GetStreamUrl(std::string_view path);
    // `file` inside the user data folder; none (and an error logged) for a name that would
    // leave it (absolute, or with "..").
    static std::optional<std::filesystem::path> PersistentPath(std::string_view file);

    // Writes `data` to `file` in the user data folder, replacing it in one step (a
    // temporary file renamed over the old one). False, with the reason logged, on failure.
    bool SaveDataToPersistent(std::string_view file, std::string_view data);
    bool SaveDataToPersistent(std::string_view file, std::span<const std::uint8_t> data);

    // Reads `file` from the user data folder and calls back at once; when it is not there,
    // fetches it from the packaged folder in a routine and calls back a frame later. The
    // callback takes the bytes (std::vector<std::uint8_t>) or the text (std::string). A file
    // found in neither place is logged and the callback is not called.
    template <class F>
    void GetDataFromPersistentOrStream(std::string_view file, F&& callback) {
        if constexpr (std::is_invocable_v<F, std::vector<std::uint8_t>>) {
            FetchBytes(file, std::function<void(std::vector<std::uint8_t>)>(std::forward<F>(callback)));
        } else {
            static_assert(std::is_invocable_v<F, std::string>, "the callback takes bytes or a text");
            FetchBytes(file, [cb = std::function<void(std::string)>(std::forward<F>(callback))](
                                 std::vector<std::uint8_t> bytes) { cb(std::string(bytes.begin(), bytes.end())); });
        }
    }

    // The sprite registered under `url`, or a download of it.
    void LoadSprite(const std::string& url, std::function<void(std::shared_ptr<Sprite>)> callback);
    engine::Routine DownloaderImage(std::string url, std::function<void(std::shared_ptr<Sprite>)> callback);

    // Loads the bundle "<name>.u" (scrambled with FileUtility) and registers what it holds
    // as TextAssets, at most ten a frame. A bundle is a JSON object from asset names to
    // texts. Bundles whose name contains "dependent" register nothing.
    engine::Routine LoadAssetBundle(std::string assetBundleInfo);
    void UpdateProgress();
    // Progress of one bundle in [0, 1]; 0 for one never asked for.
    float GetAssetLoadProgress(std::string_view assetInfo) const;

    void Start() override {}

private:
    template <class T>
    static std::string NameOf(const T& obj) {
        if constexpr (requires { obj.name(); }) {
            return std::string(obj.name());
        } else {
            static_assert(
                requires { obj.name; }, "a registered object has a name");
            return std::string(obj.name);
        }
    }
    // `onMissing` runs instead of the callback when the file cannot be had.
    void FetchBytes(std::string_view file, std::function<void(std::vector<std::uint8_t>)> callback,
                    std::function<void()> onMissing = nullptr);
    engine::Routine FetchFromStream(std::string file, std::function<void(std::vector<std::uint8_t>)> callback,
                                    std::function<void()> onMissing);
    void FinishBundle(const std::string& name, bool loaded);
};
