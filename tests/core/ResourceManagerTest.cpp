// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/FileUtility.h"
#include "core/ResourceManager.h"
#include "platform/log/Log.h"
#include "platform/prefs/Paths.h"
#include "platform/prefs/Settings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/World.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

struct ResourceManagerTest : ::testing::Test {
    // The test's name is part of the folder, so tests run at the same time in separate processes
    // don't clear each other's files.
    fs::path root =
        fs::temp_directory_path() / ("resources_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                     "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Read by the member initialisers, before SetUp redirects both paths, so that TearDown can put
    // the process-wide values back.
    fs::path oldAssets = engine::Paths::assets();
    fs::path oldData = engine::Paths::dataDir();
    engine::World world;
    // Must stay below world. Members are built in declaration order, and Create is given no world
    // here, so one has to exist already.
    ResourceManager& manager = engine::GameObject::Create("ResourceManager").AddComponent<ResourceManager>();
    std::vector<std::string> errors;
    int listener = 0;

    void SetUp() override {
        // Clears what an aborted earlier run may have left, since stale files in the data folder
        // would be found ahead of the packaged ones.
        fs::remove_all(root);
        fs::create_directories(root / "assets");
        fs::create_directories(root / "data");
        engine::Paths::SetAssets(root / "assets");
        engine::Paths::SetDataDir(root / "data");
        // The listener captures this fixture, so it has to be removed in TearDown before the
        // fixture goes. Only errors are kept, and tests count them exactly.
        listener = engine::AddLogListener([this](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Error) errors.push_back(text);
        });
    }
    void TearDown() override {
        engine::RemoveLogListener(listener);
        engine::Paths::SetAssets(oldAssets);
        engine::Paths::SetDataDir(oldData);
        // The fetcher is static and a test's lambda refers to that test's locals, so it must not
        // stay in place for the next test.
        ResourceManager::spriteFetcher = nullptr;
        // Drops settings such as bundle.xorKey, which would otherwise carry over into later tests.
        engine::Settings::Get().Clear();
        fs::remove_all(root);
    }
    void WriteAsset(const std::string& name, Bytes bytes) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be read straight after.
        std::ofstream(root / "assets" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Produces a bundle as the loader reads it: the JSON text is encoded in place by Encypt and
    // stored as the name plus ".u".
    void WriteBundle(const std::string& name, const nlohmann::json& content) {
        const std::string text = content.dump();
        Bytes bytes(text.begin(), text.end());
        FileUtility::Encypt(bytes);
        WriteAsset(name + ".u", bytes);
    }
};

struct Widget {
    std::string name;
    int value = 0;
};

TEST_F(ResourceManagerTest, RegistryAnswersByTypeAndNameAndTheLaterObjectWins) {
    EXPECT_EQ(manager.GetResource<engine::Prefab>("MainLayer"), nullptr);  // type never registered
    manager.ParseObj(engine::Prefab{"MainLayer", [](engine::GameObject& go) { go.SetTag("Layer"); }});
    // Shares its name with the prefab above. Lookup goes by type first, so neither hides the
    // other; only the second Widget replaces the first.
    manager.ParseObj(Widget{"MainLayer", 1});
    manager.ParseObj(Widget{"MainLayer", 2});
    manager.ParseObj(std::shared_ptr<Widget>());  // ignored
    EXPECT_EQ(manager.GetResource<engine::Prefab>("Other"), nullptr);
    ASSERT_NE(manager.GetResource<Widget>("MainLayer"), nullptr);
    EXPECT_EQ(manager.GetResource<Widget>("MainLayer")->value, 2);
    // The outer map has one entry per type, so Prefab and Widget make 2 although three objects
    // were registered.
    EXPECT_EQ(manager.resourceDic.size(), 2u);

    auto prefab = manager.GetResource<engine::Prefab>("MainLayer");
    ASSERT_NE(prefab, nullptr);
    engine::GameObject& copy = prefab->Instantiate();
    EXPECT_EQ(copy.name(), "MainLayer(Clone)");
    EXPECT_EQ(copy.tag(), "Layer");
    EXPECT_EQ(ResourceManager::instance(), &manager);
}

TEST_F(ResourceManagerTest, PersistentFileIsReadAtOnceElseThePackagedOneAFrameLater) {
    EXPECT_EQ(ResourceManager::GetStreamUrl("Sounds/a.wav"), (root / "assets").string() + "/Sounds/a.wav");
    // The folder "cache" doesn't exist yet, so saving has to create it.
    ASSERT_TRUE(manager.SaveDataToPersistent("cache/level.json", std::string("{\"lv\":3}")));
    ASSERT_TRUE(manager.SaveDataToPersistent("cache/level.json", std::string("{\"lv\":4}")));  // replaced
    std::string text;
    // The callback has run by the time the call returns, which is why the text is checked without
    // a step.
    manager.GetDataFromPersistentOrStream("cache/level.json", [&](std::string t) { text = std::move(t); });
    EXPECT_EQ(text, "{\"lv\":4}");
    // Replacing a file must not leave its temporary neighbour behind.
    EXPECT_FALSE(fs::exists(root / "data" / "cache" / "level.json.tmp"));

    WriteAsset("packed.bin", {1, 2, 3});
    Bytes bytes;
    manager.GetDataFromPersistentOrStream("packed.bin", [&](Bytes b) { bytes = std::move(b); });
    // Nothing has arrived yet: the packaged file is delivered in the next frame, so callers can't
    // use the result right after the call.
    EXPECT_TRUE(bytes.empty());
    world.Step();
    EXPECT_EQ(bytes, (Bytes{1, 2, 3}));

    bool called = false;
    manager.GetDataFromPersistentOrStream("nowhere.bin", [&](Bytes) { called = true; });
    world.Run(3);
    EXPECT_FALSE(called);
    // A file found in neither place gives one error naming it, and the callback is never run, so a
    // caller gets no signal of its own.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("nowhere.bin"), std::string::npos);
}

TEST_F(ResourceManagerTest, FileNamesThatLeaveTheDataFolderAreRefused) {
    // Four ways out: climbing at once, climbing after a proper folder, an absolute path and an
    // empty name. From root/data, both climbing names end at root/escape.txt, which is checked
    // after the loop.
    for (const char* bad : {"../escape.txt", "cache/../../escape.txt", "/tmp/escape.txt", ""}) {
        // Emptied for each name, so the error found below belongs to this name and not to an
        // earlier one.
        errors.clear();
        EXPECT_FALSE(manager.SaveDataToPersistent(bad, std::string("x"))) << bad;
        bool called = false;
        manager.GetDataFromPersistentOrStream(bad, [&](std::string) { called = true; });
        world.Step();
        EXPECT_FALSE(called) << bad;
        EXPECT_FALSE(errors.empty()) << bad;
    }
    EXPECT_FALSE(fs::exists(root / "escape.txt"));
}

TEST_F(ResourceManagerTest, BundleRegistersTenAFrameAndTracksProgress) {
    // Set before the bundles are written, so that writing and loading run under the same value.
    engine::Settings::Get().Set("bundle.xorKey", 0x21);
    nlohmann::json content = nlohmann::json::object();
    for (int i = 0; i < 25; ++i) content["text_" + std::to_string(i)] = "value " + std::to_string(i);
    WriteBundle("ui", content);
    WriteBundle("ui_dependent", {{"shared", "x"}});

    manager.StartCoroutine(manager.LoadAssetBundle("ui"));
    manager.StartCoroutine(manager.LoadAssetBundle("ui_dependent"));
    // Both names are listed before any step, so a load counts as under way from the moment its
    // coroutine is started.
    EXPECT_EQ(manager.loadingAssetBundles, (std::vector<std::string>{"ui", "ui_dependent"}));
    auto count = [&] {
        // Uses find rather than indexing, which would add an empty entry for the type and so
        // change the map under test.
        auto it = manager.resourceDic.find(std::type_index(typeid(ResourceManager::TextAsset)));
        return it == manager.resourceDic.end() ? 0u : it->second.size();
    };
    // The packaged file arrives in a later frame; from then on ten a frame are registered.
    for (int i = 0; i < 3 && count() == 0; ++i) world.Step();
    EXPECT_EQ(count(), 10u);
    // 10 of 25 entries are registered, and 10 / 25 = 0.4.
    EXPECT_NEAR(manager.GetAssetLoadProgress("ui"), 0.4f, 1e-5f);
    world.Step();
    EXPECT_EQ(count(), 20u);
    world.Step();
    // The last batch holds only the remaining 5.
    EXPECT_EQ(count(), 25u);
    EXPECT_EQ(manager.GetResource<ResourceManager::TextAsset>("text_7")->text, "value 7");
    EXPECT_EQ(manager.GetResource<ResourceManager::TextAsset>("shared"), nullptr);  // "dependent" bundle
    EXPECT_TRUE(manager.loadingAssetBundles.empty());
    // The order is that of finishing, not starting: "ui" needs three frames for its batches, so
    // the bundle started second is done first.
    EXPECT_EQ(manager.loadedAssetBundles, (std::vector<std::string>{"ui_dependent", "ui"}));
    EXPECT_FLOAT_EQ(manager.loadPercent, 1.0f);
    EXPECT_EQ(manager.GetAssetLoadProgress("never"), 0.0f);
}

TEST_F(ResourceManagerTest, UnreadableOrMissingBundleIsReportedAndNotMarkedLoaded) {
    WriteAsset("broken.u", {0x00, 0x01, 0x02});
    manager.StartCoroutine(manager.LoadAssetBundle("broken"));
    manager.StartCoroutine(manager.LoadAssetBundle("absent"));
    world.Run(3);
    EXPECT_TRUE(manager.loadingAssetBundles.empty());
    EXPECT_TRUE(manager.loadedAssetBundles.empty());
    // One error for each of the two bundles. Both also leave the loading list, so a failed load
    // doesn't look as if it were still running.
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(manager.loadPercent, 0.0f);
}

TEST_F(ResourceManagerTest, SpritesComeFromTheRegistryOrTheDownloaderOnce) {
    int downloads = 0;
    // Answers through done before returning, so downloads counts requests exactly and nothing is
    // left pending between steps.
    ResourceManager::spriteFetcher = [&](const std::string& url, auto done) {
        ++downloads;
        if (url == "bad") {
            done(std::nullopt, "HTTP 404 for bad");
            return;
        }
        ResourceManager::Sprite sprite;
        sprite.size = {64, 32};
        done(sprite, "");
    };
    std::vector<std::string> got;
    // Notes the name only. The fetcher never sets one, so the address found there was put on by
    // the manager.
    auto record = [&](std::shared_ptr<ResourceManager::Sprite> s) { got.push_back(s->name); };
    manager.LoadSprite("http://host/a.png", record);
    // The sprite has to be registered before the second request, or that request would not test
    // the lookup.
    world.Step();
    manager.LoadSprite("http://host/a.png", record);  // registered now: no second download
    manager.LoadSprite("bad", record);
    world.Step();
    EXPECT_EQ(got, (std::vector<std::string>{"http://host/a.png", "http://host/a.png"}));
    // One download for the picture and one for "bad"; the repeated picture came from the registry.
    EXPECT_EQ(downloads, 2);
    EXPECT_EQ(manager.GetResource<ResourceManager::Sprite>("http://host/a.png")->pivot, glm::vec2(0.5f));
    EXPECT_EQ(errors, (std::vector<std::string>{"HTTP 404 for bad"}));

    ResourceManager::spriteFetcher = nullptr;
    // With no fetcher set, a sprite that isn't registered ends as one more error, and the callback
    // is not run.
    manager.LoadSprite("other", record);
    world.Step();
    EXPECT_EQ(got.size(), 2u);
    EXPECT_EQ(errors.size(), 2u);
}

}  // namespace
