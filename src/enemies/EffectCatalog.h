// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

namespace game {

// One emitter of an effect: a burst (and, with a rate, a stream) of camera-facing particles.
struct ParticleDesc {
    std::string name = "Particles";
    glm::vec4 from{1.0f}, to{1.0f, 1.0f, 1.0f, 0.0f};
    int burst = 12;
    float rate = 0;
    glm::vec2 speed{1, 2}, size{0.15f, 0.25f}, life{0.3f, 0.6f};
    float gravity = 0;
    std::string shape = "sphere";  // point, sphere, cone or circle
    float radius = 0.1f;
    bool additive = true;
    float sizeEnd = 0.3f;
    float y = 0.4f;  // height of the emitter above the effect's origin
};

// What an effect of the effect pool is made of: its lifetime, an optional model, floating
// number, harmful volume and looping clip, and its emitters.
struct EffectDesc {
    int index = 0;
    std::string name;
    int allTime = 150;
    std::string model;  // assets/models/items/<model>.json
    bool number = false;
    float harm = 0;      // radius of the harmful volume; 0: none
    std::string clip;    // played whenever the effect appears
    bool looks = false;  // its particles draw from the looks stream, not from play's
    std::vector<ParticleDesc> particles;
};

// The effects by index, read from assets/effects/effects.json (format in that folder's
// README). A broken entry is reported with the file and entry and left out, so its effect
// shows as a plain puff. Read once on first use; lives for the program run.
class EffectCatalog {
public:
    // The catalog of the current assets folder, loaded (and its errors logged) on first use.
    static const EffectCatalog& instance();

    bool Load(const std::filesystem::path& file, std::vector<std::string>& errors);
    bool Parse(const nlohmann::json& json, const std::string& source, std::vector<std::string>& errors);

    const EffectDesc* Find(int index) const;
    size_t size() const { return effects_.size(); }

private:
    std::map<int, EffectDesc> effects_;
};

}  // namespace game
