// SPDX-License-Identifier: MIT
#include "config/AssetChecks.h"

#include <algorithm>
#include <utility>

#include "config/ConfigAssets.h"
#include "config/ConfigValidator.h"
#include "core/AppData.h"
#include "platform/log/Log.h"

namespace game {

namespace {

// Collects content checks under names and runs them together with the built-in check of the config
// tables. CheckAssets drives it: the tables come first, then the registered checks, all adding to
// one error list that decides the result. The list is a local static, built on first use, so
// registering works even from another file's static initialisation.
std::vector<std::pair<std::string, AssetChecks::Check>>& Registry() {
    static std::vector<std::pair<std::string, AssetChecks::Check>> checks;
    return checks;
}

}  // namespace

void AssetChecks::Register(std::string name, Check check) {
    auto& checks = Registry();
    const auto it = std::find_if(checks.begin(), checks.end(), [&](const auto& entry) { return entry.first == name; });
    if (it != checks.end()) {
        // A replaced check keeps its old place in the running order.
        it->second = std::move(check);
    } else {
        checks.emplace_back(std::move(name), std::move(check));
    }
}

void AssetChecks::Unregister(const std::string& name) {
    std::erase_if(Registry(), [&](const auto& entry) { return entry.first == name; });
}

std::vector<std::string> AssetChecks::Names() {
    std::vector<std::string> names;
    for (const auto& entry : Registry()) names.push_back(entry.first);
    return names;
}

bool AssetChecks::RunAll(const std::filesystem::path& assetsDir, std::vector<std::string>& errors) {
    bool all = true;
    // A copy, so a check may register or unregister others without breaking the loop.
    const auto checks = Registry();
    for (const auto& [name, check] : checks) {
        std::string error;
        // An empty function counts as passed. Otherwise a failure does not stop the loop, so one
        // run gathers the failures of all checks.
        if (!check || check(assetsDir, error)) continue;
        // A check that fails without a reason still adds a line, which keeps the error list from
        // looking clean.
        errors.push_back(error.empty() ? name + ": check failed" : error);
        all = false;
    }
    return all;
}

bool CheckConfigTables(const std::filesystem::path& assetsDir, std::vector<std::string>& errors) {
    ConfigAssets assets;
    std::vector<std::string> importErrors;
    assets.Load(assetsDir, importErrors);
    // The validator repeats each failed import in its place, so the load's own list is not needed.
    return CheckConfigTables(assets, errors);
}

bool CheckConfigTables(const ConfigAssets& tables, std::vector<std::string>& errors) {
    // The requirements come from a default-constructed save record, not from the player's current
    // one.
    return ConfigValidator::Check(tables, ConfigRequirements::FromSaveRecord(AppData{}), errors);
}

bool CheckAssets(const std::filesystem::path& assetsDir, std::string& error) {
    std::vector<std::string> errors;
    // The returned flags can be dropped here because the error list alone decides the outcome.
    CheckConfigTables(assetsDir, errors);
    AssetChecks::RunAll(assetsDir, errors);
    for (const std::string& line : errors) engine::LogError(line);
    if (errors.empty()) return true;
    error = errors.front();
    return false;
}

}  // namespace game
