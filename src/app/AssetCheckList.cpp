// SPDX-License-Identifier: MIT
#include "app/AssetCheckList.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "audio/SoundCatalog.h"
#include "config/AssetChecks.h"
#include "config/ConfigAssets.h"
#include "enemies/HazardTemplates.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/render/Model.h"
#include "platform/ui/SpriteAtlas.h"
#include "run/LevelLibrary.h"
#include "run/PlayerControl.h"
#include "screens/RuleDialog.h"

namespace game {

namespace {

namespace fs = std::filesystem;

// Every model file under models/, by the loader the game builds its looks with. The trail
// table sits among the hero models but is no model; it has a check of its own.
bool CheckModels(const fs::path& assets, std::string& error) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(assets / "models", ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json" && entry.path().filename() != "trails.json")
            files.push_back(entry.path());
    }
    if (ec) {
        error = (assets / "models").string() + ": " + ec.message();
        return false;
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        if (!engine::Model::Load(file, &error)) return false;
    }
    return true;
}

}  // namespace

void RegisterAllAssetChecks(bool everything) {
    // At every start the boards' files match their rows; reading and playing each one out is
    // the content check's (`--check-assets`, run by the test command).
    if (everything) {
        AssetChecks::Register(
            "levels", [](const fs::path& assets, std::string& error) { return CheckLevelLayouts(assets, error); });
    } else {
        // The copy the run will build its levels from, and the tables the game reads.
        AssetChecks::Register("levels", [](const fs::path& assets, std::string& error) {
            // Only the file names: a theme's layout is read, and matched to its enemy row,
            // when it is first played.
            std::vector<std::string> errors;
            LevelLibrary& library = LevelLibrary::Shared(assets, &errors);
            if (!errors.empty()) {
                error = errors.front();
                return false;
            }
            library.CheckRowsOnRead(&ConfigAssets::SharedLoaded());
            return CheckLevelIndex(library, ConfigAssets::SharedLoaded(), error);
        });
    }
    // Loading the clips is the check: the library keeps them for the run.
    AssetChecks::Register("animation", [](const fs::path& assets, std::string& error) {
        const std::vector<std::string> problems = engine::AnimationLibrary::instance().LoadFolder(assets / "anim");
        if (problems.empty()) return true;
        error = problems.front();
        return false;
    });
    if (!everything) return;
    // Every obstacle, item and effect model; a broken one would otherwise only show as a grey
    // block in the run.
    AssetChecks::Register("hazards", HazardTemplates::CheckAssets);
    AssetChecks::Register("sounds", [](const fs::path& assets, std::string& error) {
        std::vector<std::string> errors;
        if (SoundCatalog::Check(assets, errors) == 0) return true;
        error = errors.front();
        return false;
    });
    AssetChecks::Register("models", CheckModels);
    AssetChecks::Register("trails", PlayerControl::CheckTrails);
    AssetChecks::Register("rules", RuleDialog::CheckTexts);
    AssetChecks::Register("atlas", [](const fs::path& assets, std::string& error) {
        engine::SpriteAtlas atlas;
        return atlas.Load(assets / "ui" / "atlas.json", &error);
    });
}

}  // namespace game
