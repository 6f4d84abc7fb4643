// SPDX-License-Identifier: MIT
// The assembly of the hero object: the controller with its models, weapons, trails,
// anchors, volumes and displays, and the trail looks it reads.
#include <memory>

#include <nlohmann/json.hpp>

#include "core/AppData.h"
#include "platform/anim/Animator.h"
#include "platform/json/JsonNode.h"
#include "platform/json/JsonReader.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/Paths.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"
#include "platform/render/TextLabel.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "run/AttackHit.h"
#include "run/Ghost.h"
#include "run/GhostEffect.h"
#include "run/PathAgent.h"
#include "run/PlayerControl.h"
#include "run/PlayerFrameEvent.h"
#include "run/PlayerTrigger.h"

namespace {

// Assembles the hero's object tree in code and fills the controller's pointers and lists. What
// travels and turns with the hero hangs under MoveObj, while the health anchor and MCPoint0 hang
// on the root and are moved by the controller's Update. Models, weapons and trails are created
// switched off in order of id, and ShowPlayerObj and ShowTail are called once the lists are full.
// The trail looks come from a JSON file through one reader, which CheckTrails also uses to test
// the file without building a hero.
constexpr const char* kHeroController = "PlayerHero";

engine::GameObject& MakeModel(engine::World& world, const std::string& folder, const std::string& name,
                              engine::Transform* parent) {
    if (auto model = engine::Model::Get(folder + "/" + name)) {
        engine::GameObject& go = model->Instantiate(world, parent);
        return go;
    }
    // A missing file still leaves something to see and to hold a weapon.
    engine::GameObject& go = engine::GameObject::Create(world, name, parent);
    auto& body = engine::GameObject::Create(world, "Body", &go.transform());
    body.transform().SetLocalPosition({0, 0.6f, 0});
    body.AddComponent<engine::MeshRenderer>(engine::Mesh::Primitive(engine::PrimitiveType::Capsule),
                                            engine::Material::Lit({0.8f, 0.3f, 0.3f, 1}));
    engine::GameObject::Create(world, "WeaponSlot", &body.transform());
    return go;
}

// These defaults serve twice: for a trail the file does not mention, and for each field an entry
// leaves out.
struct TrailStyle {
    glm::vec4 startColor{1, 1, 1, 0.8f};
    glm::vec4 endColor{1, 1, 1, 0};
    float startWidth = 0.45f;
    float time = 0.3f;
};

// The trail of each effect from models/heroes/trails.json; on any fault every trail keeps
// the default look and `error` says where the file is wrong.
std::vector<TrailStyle> ReadTrailStyles(const std::filesystem::path& file, std::string& error) {
    std::vector<TrailStyle> styles(PlayerControl::kTailCount);
    // Entries are written to a copy, so a fault in the third entry also drops the first two and no
    // half-read mix of looks is returned.
    std::vector<TrailStyle> read = styles;
    const nlohmann::json doc = engine::ReadJsonFile(file, &error);
    if (doc.is_discarded()) {
        error = file.string() + ": " + error;
        return styles;
    }
    try {
        const engine::JsonNode root = engine::JsonNode(doc, file.string()).Object();
        const auto color = [](const engine::JsonNode& j) {
            // Exactly four numbers from 0 to 1, as in [1, 0.5, 0, 0.8]; anything else ends in the
            // catch below.
            j.Array(4, 4);
            return glm::vec4(j.At(0).Float(0, 1), j.At(1).Float(0, 1), j.At(2).Float(0, 1), j.At(3).Float(0, 1));
        };
        for (const engine::JsonNode& t : root["trails"].Items()) {
            t.Object();
            // The id is checked against 0 to kTailCount - 1 before it is used as an index. If two
            // entries share an id, the later one overrides the fields it sets.
            TrailStyle& s = read[static_cast<size_t>(t["id"].Int(0, PlayerControl::kTailCount - 1))];
            if (auto c = t.Find("startColor")) s.startColor = color(*c);
            if (auto c = t.Find("endColor")) s.endColor = color(*c);
            s.startWidth = t.Float("startWidth", s.startWidth, 0, 10);
            s.time = t.Float("time", s.time, 0, 10);
        }
    } catch (const engine::JsonContentError& e) {
        error = e.what();
        return styles;
    }
    // Callers tell success from failure by an empty `error`, so text left from before the call
    // must not survive a good read.
    error.clear();
    return read;
}

// A wrong file costs only the custom looks: the fault is logged and the caller still gets
// kTailCount styles to index.
std::vector<TrailStyle> LoadTrailStyles() {
    std::string error;
    auto styles = ReadTrailStyles(engine::Paths::assets() / "models" / "heroes" / "trails.json", error);
    if (!error.empty()) engine::LogError(error + "; the default trail is used");
    return styles;
}

engine::GameObject& Child(engine::World& world, const char* name, engine::Transform& parent, glm::vec3 at = {}) {
    engine::GameObject& go = engine::GameObject::Create(world, name, &parent);
    go.transform().SetLocalPosition(at);
    return go;
}

}  // namespace

bool PlayerControl::CheckTrails(const std::filesystem::path& assetsDir, std::string& error) {
    // The styles are dropped, as only the message matters here.
    ReadTrailStyles(assetsDir / "models" / "heroes" / "trails.json", error);
    return error.empty();
}

PlayerControl& PlayerControl::CreateHero(engine::World& world, engine::Camera* mainCamera, engine::Transform* parent) {
    engine::GameObject& root = engine::GameObject::Create(world, "Player", parent);
    PlayerControl& pc = root.AddComponent<PlayerControl>();
    pc.mCamera = mainCamera;
    // Read before any run has moved the camera, because Init returns to this local position at the
    // start of each run.
    if (mainCamera) pc.mcV3 = mainCamera->transform().localPosition();

    engine::GameObject& move = Child(world, "MoveObj", root.transform());
    pc.moveObj = &move;
    pc.aiPath = &move.AddComponent<game::PathAgent>();
    // Faster than the agent's default of 4. The agent's canMove starts out false, so it does not
    // move the hero until the walk out is switched on.
    pc.aiPath->maxSpeed = 5.0f;

    engine::GameObject& models = Child(world, "Models", move.transform());
    // A touch larger than a board cell's height, so the hero reads from the run camera.
    models.transform().SetLocalScale(glm::vec3(1.2f));
    // The position in playerList is the hero's id, so the order of creation must stay. Each model
    // has its own animator on the same controller, which lets PlayAnim use the same state names
    // whichever model is shown.
    for (int i = 0; i < kHeroCount; ++i) {
        engine::GameObject& m = MakeModel(world, "heroes", "hero" + std::to_string(i), &models.transform());
        m.AddComponent<engine::Animator>(std::string(kHeroController));
        m.AddComponent<PlayerFrameEvent>();
        m.SetActive(false);
        pc.playerList.push_back(&m);
    }
    // While it hangs here, a weapon's own scale multiplies that of Models: 1.2 x 1.2 = 1.44
    // against the board.
    for (int i = 0; i < kWeaponCount; ++i) {
        engine::GameObject& w = MakeModel(world, "weapons", "weapon" + std::to_string(i), &models.transform());
        // Drawn a size up so the weapon reads from the board camera.
        w.transform().SetLocalScale(glm::vec3(1.2f));
        w.SetActive(false);
        pc.weaponList.push_back(&w);
    }

    // The anchors are placed relative to MoveObj, so they turn with it: AttackHitPoint stays 0.6
    // ahead of the hero whichever way it faces.
    pc.rayPoint = &Child(world, "RayPoint", move.transform(), {0, 0.5f, 0});
    pc.attackHitPoint = &Child(world, "AttackHitPoint", move.transform(), {0, 0.6f, 0.6f});
    pc.hitPoint = &Child(world, "HitPoint", move.transform(), {0, 1.2f, 0});
    pc.myEnemyVision = &Child(world, "MyEnemyVision", move.transform(), {0, 0.05f, 0});

    engine::GameObject& trigger = Child(world, "PlayerTrigger", move.transform(), {0, 0.5f, 0});
    trigger.SetTag(std::string(game::EnumName(Enums::Obst::Player)));
    // This layer keeps the slide's own rays from stopping on the hero.
    trigger.SetLayer(kPlayerLayer);
    trigger.AddComponent<engine::SphereCollider>(0.35f).SetIsTrigger(true);
    trigger.AddComponent<PlayerTrigger>().playerControl = &pc;

    engine::GameObject& attack = Child(world, "AttackHit", move.transform(), {0, 0.5f, 0.4f});
    // Out of every ray's way: the strikes' rays start inside it, and enemies must find the
    // hero's own volume first.
    attack.SetLayer(kIgnoreRaycastLayer);
    // The cube reaches from the hero's centre to 0.8 ahead (0.4 either side of z 0.4) and from 0.1
    // to 0.9 in height.
    pc.attackHit = &attack.AddComponent<engine::BoxCollider>(glm::vec3(0.8f, 0.8f, 0.8f));
    pc.attackHit->SetIsTrigger(true);
    // Off until a slide, so a standing hero does not strike what is next to it.
    pc.attackHit->SetEnabled(false);
    attack.AddComponent<AttackHit>().playerControl = &pc;

    // Trails stream from the hero's waist.
    const std::vector<TrailStyle> styles = LoadTrailStyles();
    engine::GameObject& tails = Child(world, "Tails", move.transform(), {0, 0.45f, 0});
    // tailList and trailRendererList are filled in step: the same index gives a trail's object and
    // its renderer, and is also the id used in the JSON file.
    for (int i = 0; i < kTailCount; ++i) {
        engine::GameObject& t = Child(world, ("Tail" + std::to_string(i)).c_str(), tails.transform());
        auto& trail = t.AddComponent<engine::TrailRenderer>();
        const TrailStyle& s = styles[static_cast<size_t>(i)];
        trail.startColor = s.startColor;
        trail.endColor = s.endColor;
        trail.startWidth = s.startWidth;
        trail.time = s.time;
        pc.tailList.push_back(&t);
        pc.trailRendererList.push_back(&trail);
        t.SetActive(false);
    }

    engine::GameObject& bubble = Child(world, "Baohuzhao", move.transform(), {0, 0.6f, 0});
    auto bubbleMaterial = engine::Material::Transparent({0.45f, 0.85f, 1.0f, 0.22f});
    bubbleMaterial->rimStrength = 0.9f;
    bubbleMaterial->rimColor = {0.6f, 0.95f, 1.0f};
    bubble.AddComponent<engine::MeshRenderer>(engine::Mesh::Primitive(engine::PrimitiveType::Sphere), bubbleMaterial);
    bubble.transform().SetLocalScale(glm::vec3(1.5f));
    // Hidden from the start, and hidden again by each Init; it is shown only for the invincibility
    // after a revive.
    bubble.SetActive(false);
    pc.baohuzhao = &bubble;

    pc.ghostEffect = &move.AddComponent<GhostEffect>();
    move.AddComponent<Ghost>();

    // The health display floats over the hero and follows its world position.
    engine::GameObject& hpPoint = Child(world, "HpPoint2", root.transform());
    pc.hpPoint2 = &hpPoint;
    engine::GameObject& display = Child(world, "HpDisplay", hpPoint.transform(), {0, 2.15f, 0});
    // Hiding the health bar hides this whole branch: icons, number and shield bar together.
    pc.enpcHealthBar.object = &display;
    engine::GameObject& icons = Child(world, "Icons", display.transform());
    // One material is shared by the nine parts of the three hearts, so a change to its colour
    // shows on all of them.
    auto heart = engine::Material::Unlit({0.95f, 0.25f, 0.3f, 1.0f});
    for (int i = 0; i < 3; ++i) {
        // Centres the row on the display: the icons stand at x -0.3, 0 and 0.3.
        engine::GameObject& icon = Child(world, ("Icon" + std::to_string(i)).c_str(), icons.transform(),
                                         {(static_cast<float>(i) - 1.0f) * 0.3f, 0, 0});
        // A heart: two lobes over a point, turned to face the board camera.
        icon.transform().SetLocalEulerAngles({-60, 0, 0});
        for (float side : {-1.0f, 1.0f}) {
            engine::GameObject& lobe = Child(world, "Lobe", icon.transform(), {side * 0.055f, 0.03f, 0});
            lobe.AddComponent<engine::MeshRenderer>(engine::Mesh::Primitive(engine::PrimitiveType::Sphere), heart);
            lobe.transform().SetLocalScale(glm::vec3(0.13f, 0.13f, 0.06f));
        }
        engine::GameObject& point = Child(world, "Point", icon.transform(), {0, -0.04f, 0});
        point.AddComponent<engine::MeshRenderer>(engine::Mesh::Primitive(engine::PrimitiveType::Box), heart);
        // Turned by 45 degrees, the box has a corner pointing down, which makes the heart's tip.
        point.transform().SetLocalEulerAngles({0, 0, 45});
        point.transform().SetLocalScale(glm::vec3(0.1f, 0.1f, 0.055f));
        pc.hpIconList.push_back(&icon);
    }
    engine::GameObject& number = Child(world, "Number", display.transform());
    auto& label = number.AddComponent<engine::TextLabel>();
    label.color = {1.0f, 0.4f, 0.45f, 1.0f};
    label.outline = 3;
    label.fontSize = 48;
    label.characterSize = 0.009f;
    pc.hpNumText = &label;
    // The order is fixed by healthDisplay(): index 0 is the icons, index 1 the number.
    pc.showHpType = {&icons, &number};
    engine::GameObject& shield = Child(world, "ShieldBar", display.transform(), {0, -0.22f, 0});
    shield.AddComponent<engine::MeshRenderer>(engine::Mesh::Primitive(engine::PrimitiveType::Box),
                                              engine::Material::Unlit({0.4f, 0.85f, 1.0f, 1.0f}));
    // The x scale of 1 is the full bar, because SetFill writes the fill straight into it: at 0.5
    // the bar is half as long.
    shield.transform().SetLocalScale({1.0f, 0.06f, 0.06f});
    shield.SetActive(false);
    pc.DAMAGE_REDUCESlider.object = &shield;
    // Hangs on the anchor rather than under the display, so damage numbers can still be seen while
    // the health bar is hidden.
    pc.bloodLossParent = &Child(world, "BloodLossParent", hpPoint.transform(), {0, 1.4f, 0});
    pc.MCPoint0 = &Child(world, "MCPoint0", root.transform());

    // Init calls both again, ShowTail by way of TakeRunPose, so a look chosen after the hero was
    // built is taken up at the next run.
    pc.ShowPlayerObj();
    pc.ShowTail();
    return pc;
}
