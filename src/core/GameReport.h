// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

// The state report written at quit with --report: "frames" and "seed", then one section
// per subsystem that registered one ("ui", "run", ...), in registration order.
class GameReport {
public:
    using Section = std::function<nlohmann::ordered_json()>;

    // Registers or replaces a section; returns a handle for Unregister.
    static int Register(std::string name, Section section);
    static void Unregister(int handle);
    static nlohmann::ordered_json Build(long long frames, unsigned long long seed);
    static bool Write(const std::filesystem::path& file, long long frames, unsigned long long seed);
};

}  // namespace game
