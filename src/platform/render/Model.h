// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {

class GameObject;
struct MeshPlacement;
class Transform;
class World;

// One named part of a model: an object placed at `pivot` (relative to its parent part, or
// to the model's root) and turned by `rotation`, carrying a primitive shape of `size` moved
// by `offset` from the pivot. Animations turn and move parts by name about their pivots.
struct ModelPart {
    std::string name;
    std::string parent;  // empty: the model's root
    bool hasShape = true;
    PrimitiveType shape = PrimitiveType::Box;
    glm::vec3 pivot{0.0f};
    glm::vec3 rotation{0.0f};  // Euler degrees
    glm::vec3 offset{0.0f};
    glm::vec3 size{1.0f};
    glm::vec3 shapeRotation{0.0f};
    glm::vec4 color{1.0f};
    bool lit = true;
    std::shared_ptr<const Mesh> mesh;                // the shared unit primitive of `shape`
    std::shared_ptr<const MeshPlacement> placement;  // offset, shapeRotation and size applied to it
    std::shared_ptr<Material> material;
};

// A look made of primitives, read from assets/models/NAME.json:
//   { "name": "crate", "shadow": 1.2,
//     "parts": [ { "name": "body", "shape": "box", "pivot": [0, 0.5, 0], "size": [1, 1, 1],
//                  "color": "#c98b4b" }, ... ] }
// Keys of a part: name, parent, shape (box, cylinder, sphere, capsule, cone, quad or none),
// pivot, rotation, offset, size, shapeRotation, color ("#rrggbb", "#rrggbbaa" or [r, g, b, a]
// in 0..1), lit. Parents come before their children. Loaded once and shared; every instance
// is a fresh object tree that shares the model's meshes and materials.
class Model {
public:
    // Null with `error` naming the file and what is wrong.
    static std::shared_ptr<const Model> Load(const std::filesystem::path& file, std::string* error = nullptr);
    static std::shared_ptr<const Model> Parse(const nlohmann::json& json, const std::string& source,
                                              std::string* error = nullptr);
    // assets/models/NAME.json, read once per file and shared; NAME may name a sub-folder
    // ("heroes/hero1") but never leaves assets/models. Null with the error logged when the
    // name or the file is bad.
    static std::shared_ptr<const Model> Get(const std::string& name);

    const std::string& name() const { return name_; }
    const std::vector<ModelPart>& parts() const { return parts_; }
    const ModelPart* FindPart(const std::string& name) const;
    float shadowSize() const { return shadowSize_; }

    // Builds the object tree: a root named after the model with one child object per part.
    GameObject& Instantiate(World& world, Transform* parent = nullptr) const;

private:
    std::string name_;
    std::vector<ModelPart> parts_;
    float shadowSize_ = 0.0f;
};

// "#rrggbb", "#rrggbbaa" or an array of 3 or 4 numbers in 0..1. False on anything else.
bool ParseColor(const nlohmann::json& value, glm::vec4& out);

}  // namespace engine
