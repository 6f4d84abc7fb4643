// SPDX-License-Identifier: MIT
#include "app/AssetCheckList.h"

#include <string>
#include <vector>

#include "audio/SoundCatalogue.h"
#include "config/AssetChecks.h"
#include "run/LevelLibrary.h"

namespace game {

void RegisterAllAssetChecks(bool everything) {
    RegisterLevelLayoutCheck();
    if (!everything) return;
    AssetChecks::Register("sounds", [](const std::filesystem::path& assets, std::string& error) {
        std::vector<std::string> errors;
        if (SoundCatalogue::Check(assets, errors) == 0) return true;
        error = errors.front();
        return false;
    });
}

}  // namespace game
