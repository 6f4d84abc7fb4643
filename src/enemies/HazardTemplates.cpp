// SPDX-License-Identifier: MIT
#include "enemies/HazardTemplates.h"

#include <map>
#include <memory>

#include "enemies/AiBulletPool.h"
#include "enemies/EfPool.h"
#include "enemies/EnemyPool.h"
#include "enemies/HazardLayers.h"
#include "enemies/ItemObsPool.h"
#include "enemies/ObstaclesBox.h"
#include "enemies/ObstaclesPool.h"
#include "enemies/OpenDoor.h"
#include "enemies/OtherItem.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/Paths.h"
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

std::shared_ptr<const engine::Model> LoadModel(const std::string& folder, const std::string& name) {
    static std::map<std::string, std::shared_ptr<const engine::Model>> cache;
    const std::string key = folder + "/" + name;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::string error;
    auto model = engine::Model::Load(engine::Paths::assets() / "models" / folder / (name + ".json"), &error);
    if (!model) engine::LogError("Hazard model not loaded: " + error);
    return cache[key] = model;
}

// A short burst of camera-facing particles, or a steady stream with `rate`.
struct Fx {
    glm::vec4 from, to;
    int burst = 12;
    float rate = 0;
    glm::vec2 speed{1, 2};
    glm::vec2 size{0.15f, 0.25f};
    glm::vec2 life{0.3f, 0.6f};
    float gravity = 0;
    ParticleSystem::Shape shape = ParticleSystem::Shape::Sphere;
    float radius = 0.1f;
    bool additive = true;
    float sizeEnd = 0.3f;
    float y = 0.4f;  // height of the emitter above the effect's origin
};

ParticleSystem& AddFx(GameObject& parent, const std::string& name, const Fx& fx) {
    GameObject& go = GameObject::Create(name, &parent.transform());
    go.transform().SetLocalPosition({0, fx.y, 0});
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.looping = fx.rate > 0;
    ps.duration = fx.rate > 0 ? 1.0f : 0.1f;
    ps.rateOverTime = fx.rate;
    if (fx.burst > 0) ps.bursts = {{0.0f, fx.burst}};
    ps.maxParticles = 64;
    ps.shape = fx.shape;
    ps.shapeRadius = fx.radius;
    ps.coneAngle = 55.0f;
    ps.startLifetime = fx.life;
    ps.startSpeed = fx.speed;
    ps.startSize = fx.size;
    ps.startColor = glm::vec4(1.0f);
    ps.gravity = fx.gravity;
    ps.drag = 1.5f;
    ps.colorOverLifetime.keys = {{0.0f, fx.from}, {0.6f, fx.from}, {1.0f, fx.to}};
    ps.sizeOverLifetime = {1.0f, fx.sizeEnd};
    ps.blend = fx.additive ? engine::BlendMode::Additive : engine::BlendMode::Alpha;
    return ps;
}

glm::vec4 Rgb(unsigned hex, float a = 1.0f) {
    return {((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f, a};
}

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
    // The rise and pop are the template's own clip, replayed on every use.
    auto& anim = ef.gameObject().AddComponent<engine::Animation>(std::initializer_list<std::string>{"NumberRise"});
    anim.SetPlayAutomatically(true);
}

void Explosion(GameObject& go, unsigned core, unsigned edge, int sparks, float scale) {
    AddFx(go, "Fire",
          {Rgb(core),
           Rgb(edge, 0),
           sparks,
           0,
           {2.5f * scale, 4.5f * scale},
           {0.3f, 0.55f},
           {0.25f, 0.5f},
           -1.0f,
           ParticleSystem::Shape::Sphere,
           0.2f,
           true,
           1.8f,
           0.4f});
    AddFx(go, "Sparks",
          {Rgb(0xfff1a8),
           Rgb(edge, 0),
           sparks / 2,
           0,
           {4, 7},
           {0.06f, 0.1f},
           {0.3f, 0.6f},
           8.0f,
           ParticleSystem::Shape::Sphere,
           0.1f,
           true,
           0.5f,
           0.4f});
    AddFx(go, "Smoke",
          {Rgb(0x6b6b6b, 0.6f),
           Rgb(0x3b3b3b, 0),
           8,
           0,
           {0.6f, 1.2f},
           {0.5f, 0.8f},
           {0.6f, 1.0f},
           -1.5f,
           ParticleSystem::Shape::Sphere,
           0.3f,
           false,
           1.6f,
           0.5f});
}

void AddModelTo(GameObject& go, const std::string& folder, const std::string& name) {
    HazardTemplates::AddModel(go, folder, name);
}

void BuildEffect(GameObject& go, int index) {
    auto& ef = go.AddComponent<EfItem>();
    ef.index = index;
    using S = ParticleSystem::Shape;
    switch (index) {
        case 0:  // enemy death: red sparks and a white puff
            ef.allTime = 60;
            AddFx(go, "Sparks",
                  {Rgb(0xff5a3c), Rgb(0xffb03c, 0), 22, 0, {2.5f, 5}, {0.12f, 0.22f}, {0.4f, 0.7f}, 7.0f});
            AddFx(go, "Puff",
                  {Rgb(0xffffff, 0.8f),
                   Rgb(0xffffff, 0),
                   8,
                   0,
                   {0.6f, 1.3f},
                   {0.4f, 0.7f},
                   {0.3f, 0.5f},
                   0,
                   S::Sphere,
                   0.2f,
                   false,
                   1.6f});
            break;
        case 1:  // hero strike
        case 17:
            ef.allTime = 30;
            AddFx(go, "Slash",
                  {index == 1 ? Rgb(0xfff3b0) : Rgb(0x9cf0ff),
                   Rgb(0xffffff, 0),
                   14,
                   0,
                   {3, 6},
                   {0.1f, 0.2f},
                   {0.15f, 0.3f},
                   0,
                   S::Cone,
                   0.15f,
                   true,
                   0.2f,
                   0.5f});
            break;
        case 2:  // world coin
            ef.allTime = 150;
            AddModelTo(go, "items", "coin");
            AddFx(go, "Glint",
                  {Rgb(0xfff1a8),
                   Rgb(0xffd23f, 0),
                   0,
                   6,
                   {0.1f, 0.3f},
                   {0.08f, 0.12f},
                   {0.3f, 0.5f},
                   0,
                   S::Sphere,
                   0.15f,
                   true,
                   0.2f,
                   0.0f});
            break;
        case 3:  // interface coin
            ef.allTime = 150;
            AddModelTo(go, "items", "coin");
            break;
        case 4:  // floating numbers
        case 5:
            ef.allTime = 150;
            AddNumber(ef);
            break;
        case 6:  // drain and pick-up glow
            ef.allTime = 50;
            AddFx(go, "Glow",
                  {Rgb(0x7dff8a),
                   Rgb(0x2fd15a, 0),
                   16,
                   0,
                   {0.5f, 1.5f},
                   {0.12f, 0.22f},
                   {0.5f, 0.9f},
                   -1.5f,
                   S::Circle,
                   0.35f,
                   true,
                   0.2f,
                   0.2f});
            break;
        case 7:  // poison aura, returned by its enemy
            ef.allTime = 300;
            AddFx(go, "Bubbles",
                  {Rgb(0x9dff5a, 0.9f),
                   Rgb(0x4caf3c, 0),
                   0,
                   10,
                   {0.2f, 0.5f},
                   {0.1f, 0.2f},
                   {0.6f, 1.0f},
                   -0.8f,
                   S::Circle,
                   0.35f,
                   false,
                   0.5f,
                   0.3f});
            break;
        case 8:  // mortar warning marker
        case 23: {
            ef.allTime = 150;
            AddModelTo(go, "items", "ring");
            auto& anim = go.AddComponent<engine::Animation>(std::initializer_list<std::string>{"MarkerPulse"});
            anim.SetPlayAutomatically(true);
            break;
        }
        case 9:  // explosions that hurt once
        case 24:
            ef.allTime = 60;
            Explosion(go, 0xffb03c, 0xff4a1c, 28, index == 24 ? 1.3f : 1.0f);
            AddHarmVolume(ef, index == 24 ? 1.3f : 1.0f);
            break;
        case 10:  // ice break
            ef.allTime = 60;
            AddFx(go, "Shards",
                  {Rgb(0xdff6ff),
                   Rgb(0x8fd3ff, 0),
                   18,
                   0,
                   {2, 4},
                   {0.1f, 0.18f},
                   {0.4f, 0.7f},
                   8.0f,
                   S::Sphere,
                   0.2f,
                   false,
                   0.6f});
            break;
        case 11:
            ef.allTime = 60;
            AddFx(go, "Frost",
                  {Rgb(0xe9f8ff, 0.8f),
                   Rgb(0xa9dcf5, 0),
                   10,
                   0,
                   {0.5f, 1.2f},
                   {0.35f, 0.6f},
                   {0.4f, 0.6f},
                   0,
                   S::Sphere,
                   0.3f,
                   false,
                   1.5f});
            break;
        case 12:
            ef.allTime = 40;
            AddFx(go, "Puff",
                  {Rgb(0xffffff, 0.7f),
                   Rgb(0xffffff, 0),
                   10,
                   0,
                   {0.8f, 1.5f},
                   {0.3f, 0.5f},
                   {0.3f, 0.5f},
                   0,
                   S::Circle,
                   0.3f,
                   false,
                   1.5f,
                   0.1f});
            break;
        case 13:  // grenade blast; its harm is the grenade's own cone
            ef.allTime = 60;
            Explosion(go, 0xffc84a, 0xff6a1c, 22, 0.9f);
            break;
        case 14:
        case 15:
        case 16: {  // skill pick-ups
            static constexpr unsigned kColours[3] = {0xffd23f, 0x5ab8ff, 0xc77dff};
            ef.allTime = 60;
            const unsigned c = kColours[index - 14];
            AddFx(go, "Rise",
                  {Rgb(c),
                   Rgb(c, 0),
                   20,
                   0,
                   {1.0f, 2.2f},
                   {0.12f, 0.2f},
                   {0.5f, 0.8f},
                   -2.0f,
                   S::Circle,
                   0.4f,
                   true,
                   0.3f,
                   0.1f});
            break;
        }
        case 18:  // board splinters
            ef.allTime = 60;
            AddFx(go, "Splinters",
                  {Rgb(0xd49a5a),
                   Rgb(0x8a5a35, 0),
                   14,
                   0,
                   {2.5f, 4.5f},
                   {0.1f, 0.2f},
                   {0.5f, 0.8f},
                   9.0f,
                   S::Cone,
                   0.3f,
                   false,
                   0.8f});
            break;
        case 19:  // dust of any break
            ef.allTime = 60;
            AddFx(go, "Dust",
                  {Rgb(0xe8d9b8, 0.8f),
                   Rgb(0xd9c79f, 0),
                   12,
                   0,
                   {0.8f, 1.8f},
                   {0.35f, 0.6f},
                   {0.4f, 0.7f},
                   -0.5f,
                   S::Circle,
                   0.35f,
                   false,
                   1.7f,
                   0.2f});
            break;
        case 20:  // barrel staves and hoops
            ef.allTime = 60;
            AddFx(go, "Staves",
                  {Rgb(0xb5733d),
                   Rgb(0x6b4429, 0),
                   12,
                   0,
                   {2.5f, 4.5f},
                   {0.12f, 0.22f},
                   {0.5f, 0.8f},
                   9.0f,
                   S::Cone,
                   0.3f,
                   false,
                   0.8f});
            AddFx(go, "Hoops",
                  {Rgb(0x8d96a0),
                   Rgb(0x4c535b, 0),
                   5,
                   0,
                   {2, 3.5f},
                   {0.1f, 0.14f},
                   {0.5f, 0.8f},
                   9.0f,
                   S::Cone,
                   0.3f,
                   false,
                   0.8f});
            break;
        case 21:  // muzzle flash
            ef.allTime = 12;
            AddFx(go, "Flash",
                  {Rgb(0xfff1a8),
                   Rgb(0xff9a3c, 0),
                   8,
                   0,
                   {1, 3},
                   {0.25f, 0.4f},
                   {0.05f, 0.12f},
                   0,
                   S::Cone,
                   0.05f,
                   true,
                   0.3f,
                   0.0f});
            break;
        case 22:  // self-destruct blast
            ef.allTime = 70;
            Explosion(go, 0xff6a3c, 0xd8151c, 40, 1.5f);
            break;
        default:  // 2 and 3 aside, indices no flow creates: a plain puff
            ef.allTime = 40;
            AddFx(go, "Puff", {Rgb(0xffffff, 0.6f), Rgb(0xffffff, 0), 8, 0, {0.5f, 1.0f}, {0.3f, 0.5f}, {0.3f, 0.5f}});
            break;
    }
}

void AddTrigger(GameObject& go, const glm::vec3& size, const glm::vec3& center, int layer, const char* tag) {
    go.SetLayer(layer);
    go.SetTag(tag);
    auto& box = go.AddComponent<engine::BoxCollider>(size, center);
    box.SetIsTrigger(true);
}

}  // namespace

engine::GameObject& HazardTemplates::AddModel(GameObject& parent, const std::string& folder, const std::string& name) {
    if (auto model = LoadModel(folder, name)) return model->Instantiate(parent.world(), &parent.transform());
    // A plain grey block keeps a broken model's piece visible and playable.
    static auto fallback = std::make_shared<engine::Material>(glm::vec4(0.6f, 0.6f, 0.6f, 1.0f));
    GameObject& block = GameObject::Create(name, &parent.transform());
    block.transform().SetLocalPosition({0, 0.5f, 0});
    block.AddComponent<engine::MeshRenderer>(engine::Mesh::Primitive(engine::PrimitiveType::Box), fallback);
    return block;
}

int HazardTemplates::ThemeOf(Enums::ObstaclesId id) {
    const int k = static_cast<int>(id);
    if (k <= 6) return 0;
    if (k <= 12) return 1;
    if (k <= 18) return 2;
    return 3;
}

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
                boxObject.AddComponent<ObstaclesBox>().obstacles = &obstacle;
                if (Obstacles::HasImpact(id)) obstacle.shuAnim = &go.AddComponent<engine::Animator>("ObstacleImpact");
            }};
}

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

engine::Prefab HazardTemplates::Door() {
    return {
        "Door", [](GameObject& go) {
            auto& door = go.AddComponent<OpenDoor>();
            door.anim = &go.AddComponent<engine::Animation>(std::initializer_list<std::string>{"DoorIdle", "DoorOpen"});
            AddModel(go, "items", "door");
            GameObject& lock = GameObject::Create("lock_1", &go.transform());
            lock.transform().SetLocalPosition({0, 0.7f, -0.2f});
            auto& burst = lock.AddComponent<ParticleSystem>();
            burst.looping = false;
            burst.playOnAwake = false;
            burst.rateOverTime = 0;
            burst.bursts = {{0.0f, 24}};
            burst.shape = ParticleSystem::Shape::Sphere;
            burst.startSpeed = {2, 4};
            burst.startSize = {0.1f, 0.18f};
            burst.startLifetime = {0.4f, 0.8f};
            burst.gravity = 5.0f;
            burst.blend = engine::BlendMode::Additive;
            burst.colorOverLifetime.keys = {{0, Rgb(0xfff1a8)}, {1, Rgb(0xffb03c, 0)}};
            door.lock_1 = &burst;
        }};
}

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
        for (size_t k = enemies->itemPrefab.size(); k < count; ++k)
            enemies->itemPrefab.push_back(Prop(static_cast<Enums::AiEnemyId>(k)));
        for (auto id : {Enums::AiEnemyId::banzi, Enums::AiEnemyId::XiangZi, Enums::AiEnemyId::Tong})
            enemies->itemPrefab[static_cast<size_t>(id)] = Prop(id);
    }
    if (effects) {
        effects->itemPrefab.clear();
        for (int i = 0; i < kEffectCount; ++i) effects->itemPrefab.push_back(Effect(i));
    }
}

}  // namespace game
