// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"

namespace engine {

// Every clip and controller the game knows by name, read from assets/anim/*.json (see the
// README there) or added by code. Loaded once, on first use, for the whole process. A broken
// file or entry is reported with its file and skipped; the rest still loads.
class AnimationLibrary {
public:
    static AnimationLibrary& instance();

    // Reads every .json file of `dir` (sorted by name); returns the problems found.
    std::vector<std::string> LoadFolder(const std::filesystem::path& dir);
    std::vector<std::string> LoadFile(const std::filesystem::path& file);
    // `source` names the data in messages.
    std::vector<std::string> LoadJson(const nlohmann::json& doc, const std::string& source);

    void AddClip(std::shared_ptr<AnimationClip> clip);
    void AddController(std::shared_ptr<AnimatorController> controller);
    // Null when unknown. The first lookup loads <assets>/anim unless something was loaded.
    ClipPtr FindClip(const std::string& name);
    ControllerPtr FindController(const std::string& name);
    std::vector<std::string> ClipNames() const;
    void Clear();

private:
    void EnsureLoaded();
    std::map<std::string, ClipPtr> clips_;
    std::map<std::string, ControllerPtr> controllers_;
    bool loaded_ = false;
};

}  // namespace engine
