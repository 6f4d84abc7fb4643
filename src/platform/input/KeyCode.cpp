// SPDX-License-Identifier: MIT
#include "platform/input/KeyCode.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

// Converts between key codes and their script names through one table indexed by the KeyCode
// value, so the table and the enum must keep the same order. KeyName reads it directly, and
// ParseKeyName searches it after trying the aliases.
constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count)> kNames = {
    "None", "Escape", "Return", "Space", "Backspace", "Tab", "Up", "Down", "Left", "Right", "W",  "A",   "S",   "D",
    "P",    "R",      "F1",     "F2",    "F3",        "F4",  "F5", "F6",   "F7",   "F8",    "F9", "F10", "F11", "F12",
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The cast matters because tolower is undefined for negative char values.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

// Count or a value outside the table gives "None".
std::string_view KeyName(KeyCode key) {
    const auto i = static_cast<size_t>(key);
    return i < kNames.size() ? kNames[i] : "None";
}

std::optional<KeyCode> ParseKeyName(std::string_view name) {
    // A few aliases people type in scripts.
    if (EqualsIgnoreCase(name, "Esc") || EqualsIgnoreCase(name, "Back")) return KeyCode::Escape;
    if (EqualsIgnoreCase(name, "Enter")) return KeyCode::Return;
    // Starting at 1 keeps "None" from parsing as a key. "f3" matches index 18, the value of
    // KeyCode::F3.
    for (size_t i = 1; i < kNames.size(); ++i) {
        if (EqualsIgnoreCase(name, kNames[i])) return static_cast<KeyCode>(i);
    }
    return std::nullopt;
}

}  // namespace engine
