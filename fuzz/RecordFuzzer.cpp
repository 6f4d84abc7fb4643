// SPDX-License-Identifier: MIT
// The bytes are a prefs.json as a player's disk might hold it. Loading never crashes; the
// loaded record needs no second repair; load, save, load gives the same record; an
// unreadable file or record is kept aside byte for byte.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/AppData.h"
#include "platform/json/JsonReader.h"
#include "platform/log/Log.h"
#include "platform/prefs/Paths.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {
namespace fs = std::filesystem;

fs::path& Folder() {
    static fs::path folder;
    return folder;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Whether a file beside the store whose name starts with `prefix` holds `content`.
bool KeptAside(const std::string& prefix, const std::string& content) {
    for (const auto& entry : fs::directory_iterator(Folder()))
        if (entry.path().filename().string().starts_with(prefix) && Read(entry.path()) == content) return true;
    return false;
}

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

std::string LoadedRecord() {
    engine::PlayerPrefs::Unload();
    AppData::ResetInstance();
    return AppData::instance().ToJson().dump();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Saves sync to disk; a memory-backed folder keeps a million of them quick.
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    Folder() = base / ("record-fuzz-" + std::to_string(getpid()));
    engine::SetLogLevel("off");
    engine::Paths::SetDataDir(Folder());
    AppData::SetDeviceIdSource([] { return std::string("FUZZ-DEVICE"); });
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(Folder(), ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::error_code ec;
    fs::remove_all(Folder(), ec);
    fs::create_directories(Folder());
    std::ofstream(Folder() / "prefs.json", std::ios::binary) << input;

    const std::string loaded = LoadedRecord();
    AppData again = AppData::instance();
    Check(again.Repair() == 0, "a loaded record needs no second repair");

    // What the store and the record made of the input decides what must have been kept.
    const nlohmann::json prefs = engine::ParseJson(input, nullptr, {.maxDepth = 8, .maxBytes = 4u << 20});
    if (!prefs.is_object()) {
        Check(KeptAside("prefs.json.unreadable-", input), "an unreadable prefs.json is kept aside byte for byte");
    } else if (auto it = prefs.find("AppData");
               it != prefs.end() && it->is_string() && !it->get<std::string>().empty()) {
        const nlohmann::json record =
            engine::ParseJson(it->get<std::string>(), nullptr, {.maxDepth = 4, .maxBytes = 1u << 20});
        if (!record.is_object())
            Check(KeptAside("AppData.unreadable-", it->get<std::string>()),
                  "an unreadable record is kept aside byte for byte");
    }

    Check(AppData::SaveData(), "the record saves");
    Check(LoadedRecord() == loaded, "load, save, load is a fixed point");
    return 0;
}
