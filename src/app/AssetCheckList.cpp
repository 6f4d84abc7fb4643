// SPDX-License-Identifier: MIT
#include "app/AssetCheckList.h"

#include <string>
#include <vector>

#include "audio/SoundCatalogue.h"
#include "config/AssetChecks.h"
#include "enemies/HazardTemplates.h"
#include "platform/anim/AnimationLibrary.h"
#include "run/LevelLibrary.h"

namespace game {

void RegisterAllAssetChecks(bool everything) {
    AssetChecks::Register("levels", CheckLevelLayouts);
    // Loading the clips is the check: the library keeps them for the run.
    AssetChecks::Register("animation", [](const std::filesystem::path& assets, std::string& error) {
        const std::vector<std::string> problems = engine::AnimationLibrary::instance().LoadFolder(assets / "anim");
        if (problems.empty()) return true;
        error = problems.front();
        return false;
    });
    if (!everything) return;
    // Every obstacle, item and effect model; a broken one would otherwise only show as a grey
    // block in the run.
    AssetChecks::Register("hazards", HazardTemplates::CheckAssets);
    AssetChecks::Register("sounds", [](const std::filesystem::path& assets, std::string& error) {
        std::vector<std::string> errors;
        if (SoundCatalogue::Check(assets, errors) == 0) return true;
        error = errors.front();
        return false;
    });
}

}  // namespace game
