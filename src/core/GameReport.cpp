// SPDX-License-Identifier: MIT
#include "core/GameReport.h"

#include <fstream>
#include <vector>

#include "platform/log/Log.h"

namespace game {
namespace {
// Keeps named JSON producers and runs them when a report is built. Register and Unregister edit
// one shared vector, whose order becomes the order of the sections. Producers run only inside
// Build, so whatever a section captured must still be alive then.
struct Entry {
    int handle;
    std::string name;
    GameReport::Section section;
};
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
int g_next = 1;
}  // namespace

int GameReport::Register(std::string name, Section section) {
    auto& entries = Entries();
    // Replacing a name moves its section to the end and retires the old handle, so a late
    // Unregister with that handle leaves the new section alone.
    std::erase_if(entries, [&](const Entry& e) { return e.name == name; });
    entries.push_back({g_next, std::move(name), std::move(section)});
    return g_next++;
}

void GameReport::Unregister(int handle) {
    std::erase_if(Entries(), [handle](const Entry& e) { return e.handle == handle; });
}

nlohmann::ordered_json GameReport::Build(long long frames, unsigned long long seed) {
    nlohmann::ordered_json report;
    report["frames"] = frames;
    report["seed"] = seed;
    for (const auto& entry : Entries()) report[entry.name] = entry.section();
    return report;
}

bool GameReport::Write(const std::filesystem::path& file, long long frames, unsigned long long seed) {
    std::ofstream out(file, std::ios::trunc);
    if (!out) {
        engine::LogError("Cannot write the report to " + file.string());
        return false;
    }
    out << Build(frames, seed).dump(2) << '\n';
    return static_cast<bool>(out);
}

}  // namespace game
