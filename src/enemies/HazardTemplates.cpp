// SPDX-License-Identifier: MIT
#include "enemies/HazardTemplates.h"

#include <memory>

#include "enemies/AiBulletPool.h"
#include "enemies/EfPool.h"
#include "enemies/EffectCatalog.h"
#include "enemies/EnemyPool.h"
#include "enemies/HazardLayers.h"
#include "enemies/ItemObsPool.h"
#include "enemies/ObstaclesBox.h"
#include "enemies/ObstaclesPool.h"
#include "enemies/OtherItem.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace game {
namespace {

using engine::GameObject;
using engine::ParticleSystem;

// Makes the templates of the board's pieces and effects and puts them into the pools. Each
// template is a name with a builder, run later on the unit's object, that adds models, trigger
// volumes and animations through the small helpers here. FillPools stores the templates so that a
// slot's position equals its enum value or effect index. Effects differ from the rest in taking
// their contents from EffectCatalog. CheckAssets works apart from the pools: it tries the models
// and effect entries one by one and stops at the first that fails.
ParticleSystem::Shape ShapeOf(const std::string& name) {
    if (name == "point") return ParticleSystem::Shape::Point;
    if (name == "cone") return ParticleSystem::Shape::Cone;
    if (name == "circle") return ParticleSystem::Shape::Circle;
    return ParticleSystem::Shape::Sphere;
}

ParticleSystem& AddParticles(GameObject& parent, const ParticleDesc& fx) {
    GameObject& go = GameObject::Create(fx.name, &parent.transform());
    go.transform().SetLocalPosition({0, fx.y, 0});
    auto& ps = go.AddComponent<ParticleSystem>();
    // A rate above zero means a steady stream that loops; with none, the system plays once for 0.1
    // seconds and only the burst at time zero supplies particles.
    ps.looping = fx.rate > 0;
    ps.duration = fx.rate > 0 ? 1.0f : 0.1f;
    ps.rateOverTime = fx.rate;
    if (fx.burst > 0) ps.bursts = {{0.0f, fx.burst}};
    ps.maxParticles = 64;
    ps.shape = ShapeOf(fx.shape);
    ps.shapeRadius = fx.radius;
    ps.coneAngle = 55.0f;
    ps.startLifetime = fx.life;
    ps.startSpeed = fx.speed;
    ps.startSize = fx.size;
    ps.startColor = glm::vec4(1.0f);
    ps.gravity = fx.gravity;
    ps.drag = 1.5f;
    // The colour holds for the first 60% of a particle's life and fades over the rest: with a life
    // of 1 second, it starts to change at 0.6.
    ps.colorOverLifetime.keys = {{0.0f, fx.from}, {0.6f, fx.from}, {1.0f, fx.to}};
    ps.sizeOverLifetime = {1.0f, fx.sizeEnd};
    ps.blend = fx.additive ? engine::BlendMode::Additive : engine::BlendMode::Alpha;
    return ps;
}

// The collider goes on the effect's own object, whose layer changes with it. The movers' rays
// ignore that layer, and as a trigger the volume reports touches without pushing anything.
void AddHarmVolume(EfItem& ef, float radius) {
    GameObject& go = ef.gameObject();
    go.SetLayer(HazardLayers::kEffect);
    auto& sphere = go.AddComponent<engine::SphereCollider>(radius, glm::vec3(0, 0.4f, 0));
    sphere.SetIsTrigger(true);
    ef.box = &sphere;
}

void AddNumber(EfItem& ef) {
    GameObject& label = GameObject::Create("Label", &ef.transform());
    auto& text = label.AddComponent<engine::TextLabel>();
    text.fontSize = 48;
    text.characterSize = 0.011f;
    text.outline = 3;
    text.billboard = true;
    ef.bloodLossItem = &text;
}

// Runs when a unit is built, so the catalog is asked then and not when the template is made. The
// parts are optional: an effect may have a model, a number, a harm volume, particles and a clip in
// any mix.
void BuildEffect(GameObject& go, int index) {
    auto& ef = go.AddComponent<EfItem>();
    ef.index = index;
    static const ParticleDesc kPuff{"Puff",       {1, 1, 1, 0.6f}, {1, 1, 1, 0}, 8,   0,
                                    {0.5f, 1.0f}, {0.3f, 0.5f},    {0.3f, 0.5f}, 0,   "sphere",
                                    0.2f,         false,           1.5f,         0.3f};
    const EffectDesc* desc = EffectCatalog::instance().Find(index);
    if (!desc) {
        // An effect missing from the data still shows something and ends.
        ef.allTime = 40;
        AddParticles(go, kPuff);
        return;
    }
    ef.allTime = desc->allTime;
    if (!desc->model.empty()) HazardTemplates::AddModel(go, "items", desc->model);
    if (desc->number) AddNumber(ef);
    if (desc->harm > 0) AddHarmVolume(ef, desc->harm);
    for (const ParticleDesc& p : desc->particles) AddParticles(go, p).looksStream = desc->looks;
    std::string clip = desc->clip;
    if (desc->number && clip.empty()) clip = "NumberRise";  // the rise and pop of every number
    if (!clip.empty()) {
        auto& anim = go.AddComponent<engine::Animation>(std::initializer_list<std::string>{clip});
        anim.SetPlayAutomatically(true);
    }
}

void AddTrigger(GameObject& go, const glm::vec3& size, const glm::vec3& center, int layer, const char* tag) {
    go.SetLayer(layer);
    go.SetTag(tag);
    auto& box = go.AddComponent<engine::BoxCollider>(size, center);
    box.SetIsTrigger(true);
}

}  // namespace

// Looks the model up as folder/name, such as items/blade, and otherwise returns a block, so
// callers get an object either way and need no null check.
engine::GameObject& HazardTemplates::AddModel(GameObject& parent, const std::string& folder, const std::string& name) {
    if (auto model = engine::Model::Get(folder + "/" + name))
        return model->Instantiate(parent.world(), &parent.transform());
    // A plain grey block keeps a broken model's piece visible and playable.
    static auto fallback = std::make_shared<engine::Material>(glm::vec4(0.6f, 0.6f, 0.6f, 1.0f));
    GameObject& block = GameObject::Create(name, &parent.transform());
    block.transform().SetLocalPosition({0, 0.5f, 0});
    block.AddComponent<engine::MeshRenderer>(engine::Mesh::Primitive(engine::PrimitiveType::Box), fallback);
    return block;
}

// Relies on the order of the enum: values 0 to 6 give 0, 7 to 12 give 1, 13 to 18 give 2 and the
// rest 3. A kind inserted in the middle would move the later ones along and could change their
// theme.
int HazardTemplates::ThemeOf(Enums::ObstaclesId id) {
    const int k = static_cast<int>(id);
    if (k <= 6) return 0;
    if (k <= 12) return 1;
    if (k <= 18) return 2;
    return 3;
}

// The builder captures id and name by value, because it runs after this call has returned. The
// model hangs on the piece itself while the collider gets a child object, so the box can be scaled
// without stretching the model.
engine::Prefab HazardTemplates::Obstacle(Enums::ObstaclesId id) {
    const std::string name(EnumName(id));
    return {name, [id, name](GameObject& go) {
                auto& obstacle = go.AddComponent<Obstacles>();
                AddModel(go, "obstacles", name);
                GameObject& boxObject = GameObject::Create("Box", &go.transform());
                boxObject.SetLayer(HazardLayers::kObstacle);
                boxObject.SetTag(std::string(EnumName(Enums::Obst::Obstacle)));
                // A one-cell footprint: the layouts scale it and set the stand-off.
                boxObject.AddComponent<engine::BoxCollider>(glm::vec3(1.0f, 1.2f, 1.0f), glm::vec3(0, 0.5f, 0));
                // Leads from the collider's object back to the piece, as a hit lands on the box
                // and not on its parent.
                boxObject.AddComponent<ObstaclesBox>().obstacles = &obstacle;
                if (Obstacles::HasImpact(id)) obstacle.shuAnim = &go.AddComponent<engine::Animator>("ObstacleImpact");
            }};
}

// Each type gets a Move child with moveObj pointing at it; what differs is where the volume sits:
// on Move for the blade, on the piece itself for spikes and plates. mCollider points at the
// trigger either way.
engine::Prefab HazardTemplates::ItemObstacle(Enums::ItemObsType type) {
    const std::string name(EnumName(type));
    return {
        name, [type](GameObject& go) {
            auto& item = go.AddComponent<ItemObs>();
            item.itemObsType = type;
            GameObject& move = GameObject::Create("Move", &go.transform());
            item.moveObj = &move.transform();
            switch (type) {
                case Enums::ItemObsType::ItemObs0: {
                    AddModel(go, "items", "bladerail");
                    // The blade's volume rides with it, one level below the piece.
                    move.SetLayer(HazardLayers::kItemObs);
                    move.SetTag(HazardLayers::kItemObsTag);
                    auto& sphere = move.AddComponent<engine::SphereCollider>(0.45f, glm::vec3(0, 0.35f, 0));
                    sphere.SetIsTrigger(true);
                    item.mCollider = &sphere;
                    // A separate object under Move, so turning the blade doesn't disturb the
                    // transform that carries it and the trigger.
                    GameObject& spin = GameObject::Create("Rotate", &move.transform());
                    item.rotateObj = &spin.transform();
                    AddModel(spin, "items", "blade");
                    break;
                }
                case Enums::ItemObsType::ItemObs1:
                    AddTrigger(go, {0.9f, 0.5f, 0.9f}, {0, 0.25f, 0}, HazardLayers::kItemObs,
                               HazardLayers::kItemObsTag);
                    item.mCollider = go.GetComponent<engine::BoxCollider>();
                    AddModel(go, "items", "spikebase");
                    AddModel(move, "items", "spikes");
                    break;
                case Enums::ItemObsType::ItemObs2:
                    AddTrigger(go, {0.8f, 0.4f, 0.8f}, {0, 0.2f, 0}, HazardLayers::kItemObs, HazardLayers::kItemObsTag);
                    item.mCollider = go.GetComponent<engine::BoxCollider>();
                    AddModel(go, "items", "turnbase");
                    AddModel(move, "items", "turnplate");
                    break;
            }
        }};
}

// Three kinds are built here. Any other yields an entry with its name and no builder, which still
// fills its slot and so keeps the later indices in step.
engine::Prefab HazardTemplates::Prop(Enums::AiEnemyId id) {
    const std::string name(EnumName(id));
    if (id != Enums::AiEnemyId::banzi && id != Enums::AiEnemyId::Tong && id != Enums::AiEnemyId::XiangZi)
        return {name, {}};
    return {
        name, [id](GameObject& go) {
            auto& prop = go.AddComponent<OtherItem>();
            prop.aiEnemyItemInfo.aiEnemyId = id;
            auto& anim = go.AddComponent<engine::Animation>();
            prop.anim = &anim;
            switch (id) {
                case Enums::AiEnemyId::banzi:
                    AddTrigger(go, {1.0f, 1.0f, 0.4f}, {0, 0.5f, 0}, HazardLayers::kEnemy, HazardLayers::kEnemyTag);
                    AddModel(go, "items", "board");
                    break;
                case Enums::AiEnemyId::Tong:
                    AddTrigger(go, {0.8f, 1.0f, 0.8f}, {0, 0.5f, 0}, HazardLayers::kEnemy, HazardLayers::kEnemyTag);
                    AddModel(go, "items", "barrel");
                    anim.AddClip("TongPosui");
                    break;
                default: {
                    AddTrigger(go, {0.9f, 0.9f, 0.8f}, {0, 0.45f, 0}, HazardLayers::kEnemy, HazardLayers::kEnemyTag);
                    AddModel(go, "items", "chest");
                    auto& library = engine::AnimationLibrary::instance();
                    // A clip the library doesn't hold is skipped; those found are stored under
                    // short names, and "idle" must match the default clip set below.
                    if (auto idle = library.FindClip("ChestIdle")) anim.AddClip(idle, "idle");
                    if (auto open = library.FindClip("ChestOpen")) anim.AddClip(open, "open");
                    anim.SetDefaultClip("idle");
                    anim.SetPlayAutomatically(true);
                    break;
                }
            }
        }};
}

engine::Prefab HazardTemplates::Effect(int index) {
    return {"Effect" + std::to_string(index), [index](GameObject& go) { BuildEffect(go, index); }};
}

// A null owner is skipped. The obstacle, item and effect lists are cleared first, so a second call
// replaces their templates instead of appending duplicates.
void HazardTemplates::FillPools(ObstaclesPool* obstacles, ItemObsPool* itemObs, EnemyPool* enemies, EfPool* effects) {
    if (obstacles) {
        obstacles->itemPrefab.clear();
        for (size_t k = 0; k < EnumCount<Enums::ObstaclesId>(); ++k)
            obstacles->itemPrefab.push_back(Obstacle(static_cast<Enums::ObstaclesId>(k)));
    }
    if (itemObs) {
        itemObs->itemPrefab.clear();
        for (size_t k = 0; k < EnumCount<Enums::ItemObsType>(); ++k)
            itemObs->itemPrefab.push_back(ItemObstacle(static_cast<Enums::ItemObsType>(k)));
    }
    if (enemies) {
        const auto count = static_cast<size_t>(EnumCount<Enums::AiEnemyId>());
        // Starts at the present size to leave kinds already filled alone: with 5 entries set, it
        // adds from index 5 up to the count.
        for (size_t k = enemies->itemPrefab.size(); k < count; ++k)
            enemies->itemPrefab.push_back(Prop(static_cast<Enums::AiEnemyId>(k)));
        // The props are written in any case, over whatever holds their slots; the loop above has
        // made the list long enough for these indices.
        for (auto id : {Enums::AiEnemyId::banzi, Enums::AiEnemyId::XiangZi, Enums::AiEnemyId::Tong})
            enemies->itemPrefab[static_cast<size_t>(id)] = Prop(id);
    }
    if (effects) {
        effects->itemPrefab.clear();
        for (int i = 0; i < kEffectCount; ++i) effects->itemPrefab.push_back(Effect(i));
        // Read while the level is built, not in the frame of the run's first effect.
        EffectCatalog::instance();
    }
}

// Returns at the first failure with error set; on success error is left as it was.
bool HazardTemplates::CheckAssets(const std::filesystem::path& assetsDir, std::string& error) {
    auto model = [&](const std::string& folder, const std::string& name) {
        std::string why;
        if (engine::Model::Load(assetsDir / "models" / folder / (name + ".json"), &why)) return true;
        error = why;
        return false;
    };
    for (size_t k = 0; k < EnumCount<Enums::ObstaclesId>(); ++k)
        if (!model("obstacles", std::string(EnumName(static_cast<Enums::ObstaclesId>(k))))) return false;
    for (const char* name : {"blade", "bladerail", "spikebase", "spikes", "turnbase", "turnplate", "board", "barrel",
                             "chest", "coin", "ring"})
        if (!model("items", name)) return false;
    // A catalog of its own, so the check reads the given directory and leaves the shared instance
    // alone.
    EffectCatalog catalog;
    std::vector<std::string> errors;
    if (!catalog.Load(assetsDir / "effects" / "effects.json", errors)) {
        error = errors.empty() ? "effects/effects.json: not loaded" : errors.front();
        return false;
    }
    // Indices 0 to 25 must all be present, even though BuildEffect can put a puff in place of one
    // that isn't.
    for (int i = 0; i < kEffectCount; ++i) {
        const EffectDesc* desc = catalog.Find(i);
        if (!desc) {
            error = "effects/effects.json: no effect " + std::to_string(i);
            return false;
        }
        if (!desc->model.empty() && !model("items", desc->model)) return false;
    }
    return true;
}

}  // namespace game
