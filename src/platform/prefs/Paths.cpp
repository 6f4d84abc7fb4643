// SPDX-License-Identifier: MIT
#include "platform/prefs/Paths.h"

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {
namespace fs = std::filesystem;

// Computes the asset, data and config folders on first use and keeps them in function-local
// statics that the setters overwrite. An unset or empty XDG variable falls back to HOME, and that
// to the current folder: XDG_DATA_HOME=/d gives /d/swipeblade. The getters return references to
// those statics, so a held reference sees a later Set call.
fs::path XdgDir(const char* variable, const char* fallback) {
    if (const char* value = std::getenv(variable); value && *value) return fs::path(value) / Paths::kGameFolder;
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / fallback / Paths::kGameFolder;
}

fs::path& AssetsDir() {
    static fs::path dir = Paths::executableDir() / "assets";
    return dir;
}
fs::path& DataDir() {
    static fs::path dir = XdgDir("XDG_DATA_HOME", ".local/share");
    return dir;
}
fs::path& ConfigDir() {
    static fs::path dir = XdgDir("XDG_CONFIG_HOME", ".config");
    return dir;
}
}  // namespace

fs::path Paths::executableDir() {
    std::error_code ec;
    // The link names the running binary on Linux; if it cannot be read, the current folder stands
    // in.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

const fs::path& Paths::assets() { return AssetsDir(); }
void Paths::SetAssets(fs::path dir) { AssetsDir() = std::move(dir); }
const fs::path& Paths::dataDir() { return DataDir(); }
void Paths::SetDataDir(fs::path dir) { DataDir() = std::move(dir); }
const fs::path& Paths::configDir() { return ConfigDir(); }
void Paths::SetConfigDir(fs::path dir) { ConfigDir() = std::move(dir); }

}  // namespace engine
