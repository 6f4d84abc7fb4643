// SPDX-License-Identifier: MIT
#include "platform/render/Model.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "platform/json/JsonReader.h"
#include "platform/log/Log.h"
#include "platform/prefs/Paths.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace engine {

namespace {

// Turns a JSON description of primitive shapes into a model and builds object trees from it. Load
// reads a file and hands its JSON to Parse, which gives up at the first fault it meets; Get puts a
// name check and a per-file cache in front of both. Instantiate walks the parts in list order,
// which works because Parse accepts a parent only if it was listed earlier. Meshes, placements and
// materials are made during parsing, so the instances share them.
const std::map<std::string, PrimitiveType>& Shapes() {
    static const std::map<std::string, PrimitiveType> shapes = {
        {"box", PrimitiveType::Box},         {"cylinder", PrimitiveType::Cylinder}, {"sphere", PrimitiveType::Sphere},
        {"capsule", PrimitiveType::Capsule}, {"cone", PrimitiveType::Cone},         {"quad", PrimitiveType::Quad}};
    return shapes;
}

// Placements and sizes of a model stay within a board's reach; a larger number is a typo
// (or damage) that would put the part out of sight or overflow the mesh.
constexpr float kLongest = 1000.0f;

// Stores each number as soon as it passes, so a failure at the second one leaves the first already
// written; callers drop the whole part then. The range is tested as a double, before narrowing,
// and in a form that NaN also fails.
bool ReadVec3(const nlohmann::json& j, glm::vec3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        if (!j[i].is_number()) return false;
        const double v = j[i].get<double>();
        if (!(v >= -kLongest && v <= kLongest)) return false;
        out[i] = static_cast<float>(v);
    }
    return true;
}

// Gives 0 to 15, or -1 for any other character, which ParseColor tests before combining two
// digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Both forms build a local colour first, so `out` is untouched on failure. Alpha stays 1 when only
// three channels are given.
bool ParseColor(const nlohmann::json& value, glm::vec4& out) {
    if (value.is_string()) {
        const std::string s = value.get<std::string>();
        // The length test comes first, so the reads of s[0] and of the digit pairs below stay
        // inside the text.
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        glm::vec4 c(1.0f);
        // Each step takes the two digits after position i, and i / 2 is the channel. In "#c98b4b"
        // the first pair is c9, so red is 12 * 16 + 9 = 201, or about 0.79; the loop ends after i
        // = 4.
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
            if (hi < 0 || lo < 0) return false;
            c[static_cast<int>(i / 2)] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = c;
        return true;
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        glm::vec4 c(1.0f);
        for (size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) return false;
            // Numbers outside 0..1 are clamped rather than refused: 1.5 becomes 1.
            c[static_cast<int>(i)] = glm::clamp(value[i].get<float>(), 0.0f, 1.0f);
        }
        out = c;
        return true;
    }
    return false;
}

namespace {
const std::string kNotVec3 = "not [x, y, z] of numbers from -" + std::to_string(static_cast<int>(kLongest)) + " to " +
                             std::to_string(static_cast<int>(kLongest));
}  // namespace

std::shared_ptr<const Model> Model::Parse(const nlohmann::json& json, const std::string& source, std::string* error) {
    // Returns the null model itself, so a check can report and leave in one statement. A caller
    // that passed no `error` just gets null.
    auto fail = [&](const std::string& why) -> std::shared_ptr<const Model> {
        if (error) *error = source + ": " + why;
        return nullptr;
    };
    if (!json.is_object()) return fail("a model is a JSON object");
    auto model = std::make_shared<Model>();
    for (const auto& [key, value] : json.items()) {
        if (key == "name") {
            if (!value.is_string()) return fail("name: not a text");
            model->name_ = value.get<std::string>();
        } else if (key == "shadow") {
            if (!value.is_number() || !(value.get<double>() >= 0 && value.get<double>() <= kLongest))
                return fail("shadow: not a size from 0 to " + std::to_string(static_cast<int>(kLongest)));
            model->shadowSize_ = value.get<float>();
        } else if (key != "parts") {
            // A misspelt key is an error instead of a silent default. "parts" passes through
            // unread here and is checked after the loop, once the name is known to be present.
            return fail("unknown key \"" + key + "\"");
        }
    }
    if (model->name_.empty()) return fail("the model has no \"name\"");
    if (!json.contains("parts") || !json["parts"].is_array() || json["parts"].empty())
        return fail("parts: must be a non-empty list");

    std::set<std::string> names;
    // One material per distinct colour and lit flag within this model. Parts that look alike share
    // it, so changing it changes them all, in every instance.
    std::map<std::tuple<float, float, float, float, bool>, std::shared_ptr<Material>> materials;
    int index = 0;
    for (const auto& j : json["parts"]) {
        const std::string where = "parts[" + std::to_string(index++) + "]";
        if (!j.is_object()) return fail(where + " is not an object");
        ModelPart part;
        for (const auto& [key, value] : j.items()) {
            const std::string at = where + "." + key + ": ";
            if (key == "name") {
                if (!value.is_string() || value.get<std::string>().empty()) return fail(at + "not a name");
                part.name = value.get<std::string>();
            } else if (key == "parent") {
                if (!value.is_string() && !value.is_null()) return fail(at + "not a part name");
                // Null and an empty text both mean the model's root.
                part.parent = value.is_null() ? "" : value.get<std::string>();
            } else if (key == "shape") {
                const std::string shape = value.is_string() ? value.get<std::string>() : "";
                if (shape == "none") {
                    // Such a part still becomes an object with its own pivot, so it can serve as a
                    // joint for other parts.
                    part.hasShape = false;
                } else if (auto it = Shapes().find(shape); it != Shapes().end()) {
                    part.shape = it->second;
                } else {
                    return fail(at + "unknown shape (box, cylinder, sphere, capsule, cone, quad or none)");
                }
            } else if (key == "pivot" || key == "position") {
                // Two spellings of one field. The JSON object iterates its keys in alphabetical
                // order, so "position" wins if a part has both.
                if (!ReadVec3(value, part.pivot)) return fail(at + kNotVec3);
            } else if (key == "rotation") {
                if (!ReadVec3(value, part.rotation)) return fail(at + kNotVec3);
            } else if (key == "offset") {
                if (!ReadVec3(value, part.offset)) return fail(at + kNotVec3);
            } else if (key == "size") {
                if (!ReadVec3(value, part.size)) return fail(at + kNotVec3);
            } else if (key == "shapeRotation") {
                if (!ReadVec3(value, part.shapeRotation)) return fail(at + kNotVec3);
            } else if (key == "color") {
                if (!ParseColor(value, part.color)) return fail(at + "not a colour");
            } else if (key == "lit") {
                if (!value.is_boolean()) return fail(at + "not true or false");
                part.lit = value.get<bool>();
            } else {
                return fail(where + ": unknown key \"" + key + "\"");
            }
        }
        if (part.name.empty()) return fail(where + " has no \"name\"");
        // Names must be unique because parents are looked up by name, here and in Instantiate.
        if (!names.insert(part.name).second) return fail(where + ": the name \"" + part.name + "\" is used twice");
        // The part being read is not in the model yet, so naming itself or a later part fails
        // here. This also rules out cycles.
        if (!part.parent.empty() && !model->FindPart(part.parent))
            return fail(where + " (\"" + part.name + "\"): parent \"" + part.parent +
                        "\" is not a part listed before it");
        if (part.hasShape) {
            // Applied right to left: size, then turn, then offset. Without a turn, a point at x =
            // 0.5 with size 2 and offset 3 lands at 0.5 * 2 + 3 = 4. The matrix goes only into the
            // placement, so child parts do not inherit the size.
            const glm::mat4 shapeMatrix = glm::translate(glm::mat4(1.0f), part.offset) *
                                          glm::mat4_cast(Transform::EulerToQuat(part.shapeRotation)) *
                                          glm::scale(glm::mat4(1.0f), part.size);
            part.mesh = Mesh::Primitive(part.shape);
            part.placement = MeshPlacement::Of(*part.mesh, shapeMatrix);
            // Looking up a new key inserts a null entry; the reference lets the code below fill
            // that entry in place.
            auto& material = materials[{part.color.r, part.color.g, part.color.b, part.color.a, part.lit}];
            if (!material) {
                material = std::make_shared<Material>(part.color, part.lit);
                if (part.color.a < 1.0f) material->blend = BlendMode::Alpha;
            }
            part.material = material;
        }
        model->parts_.push_back(std::move(part));
    }
    return model;
}

std::shared_ptr<const Model> Model::Load(const std::filesystem::path& file, std::string* error) {
    std::string why;
    const nlohmann::json json = ReadJsonFile(file, &why);
    // A discarded value is how the reader signals failure, with the reason in `why`.
    if (json.is_discarded()) {
        if (error) *error = file.string() + ": " + why;
        return nullptr;
    }
    return Parse(json, file.string(), error);
}

std::shared_ptr<const Model> Model::Get(const std::string& name) {
    // Keyed by file, so a game started over another assets folder never sees these models.
    static std::map<std::filesystem::path, std::shared_ptr<const Model>> cache;
    // A name from data stays inside assets/models: plain names, sub-folders at most.
    bool plain = !name.empty() && name.front() != '/' && name.back() != '/' && name.find('\\') == std::string::npos &&
                 name.find("//") == std::string::npos;
    // Checks the name piece by piece between slashes. "heroes/hero1" gives the pieces at 0 and 7,
    // then `at` becomes 13, past the size of 12, and the loop ends. Only a whole piece of "." or
    // ".." is refused, so "a..b" passes.
    for (std::size_t at = 0; plain && at <= name.size();) {
        const std::size_t end = std::min(name.find('/', at), name.size());
        if (name.compare(at, end - at, "..") == 0 || name.compare(at, end - at, ".") == 0) plain = false;
        at = end + 1;
    }
    if (!plain) {
        LogError("Model name \"" + name + "\" is not a plain name");
        return nullptr;
    }
    // The suffix is appended to the text, so a dot in the name survives: "tree.big" becomes
    // "tree.big.json".
    const std::filesystem::path file = Paths::assets() / "models" / (name + ".json");
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    std::string error;
    auto model = Load(file, &error);
    if (!model) LogError("Model not loaded: " + error);
    // Failures are cached as null too, so a bad file is read and logged once and a later
    // correction on disk is not picked up by this process. A bad name returns earlier and is
    // logged on each call.
    return cache[file] = model;
}

// The pointer leads into the model's own list, so it must not outlive the model.
const ModelPart* Model::FindPart(const std::string& partName) const {
    for (const auto& p : parts_)
        if (p.name == partName) return &p;
    return nullptr;
}

GameObject& Model::Instantiate(World& world, Transform* parent) const {
    GameObject& root = GameObject::Create(world, name_, parent);
    std::map<std::string, Transform*> made;
    for (const ModelPart& part : parts_) {
        // The lookup finds its entry because the parent stands earlier in the list and was
        // recorded at the end of its own turn.
        Transform* under = part.parent.empty() ? &root.transform() : made.at(part.parent);
        GameObject& object = GameObject::Create(world, part.name, under);
        object.transform().SetLocalPosition(part.pivot);
        object.transform().SetLocalRotation(Transform::EulerToQuat(part.rotation));
        object.SetLayer(root.layer());
        if (part.hasShape) object.AddComponent<MeshRenderer>(part.mesh, part.material, part.placement);
        made[part.name] = &object.transform();
    }
    // A size of 0, the default when the file has no "shadow", adds no shadow.
    if (shadowSize_ > 0) {
        auto& shadow = root.AddComponent<BlobShadow>();
        shadow.size = shadowSize_;
    }
    return root;
}

}  // namespace engine
