// SPDX-License-Identifier: MIT
#include "run/RewardPlayer.h"

#include <memory>

#include "core/Enums.h"
#include "platform/anim/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/time/Time.h"

namespace {

// Builds a preview stage once and then changes what it shows by switching prebuilt objects on and
// off. Create registers the stage here, makes each hero twice and each weapon three times across
// the panels, and fills parallel lists where an index means the same model in each copy. Init
// picks the hero and puts the weapon sets in its hand, the Show methods pick one entry per list,
// and Update turns the table and the trail's arm. The animation follows the active weapon, so
// weapon lists must be switched before PlayAnim runs.
engine::Ref<RewardPlayer>& Instance() {
    static engine::Ref<RewardPlayer> instance;
    return instance;
}

// The stage stands far below the board so the run camera never sees it.
constexpr glm::vec3 kStage{0.0f, -200.0f, 0.0f};

// Leaves at most one entry active. An index that matches nothing, such as -1, hides the whole
// list, and null entries are skipped.
void Show(const std::vector<engine::GameObject*>& list, int shown) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]) list[i]->SetActive(static_cast<int>(i) == shown);
}

engine::GameObject& Node(engine::World& world, const std::string& name, engine::Transform* parent,
                         glm::vec3 at = glm::vec3(0.0f)) {
    engine::GameObject& go = engine::GameObject::Create(world, name, parent);
    go.transform().SetLocalPosition(at);
    return go;
}

// Loads by path, so "heroes" and "hero2" ask for "heroes/hero2". If nothing comes back, a capsule
// is built instead, and callers get a usable object either way.
engine::GameObject& Model(engine::World& world, const std::string& folder, const std::string& name,
                          engine::Transform* parent) {
    if (auto model = engine::Model::Get(folder + "/" + name)) return model->Instantiate(world, parent);
    // A missing file still leaves a shape on the turntable.
    engine::GameObject& go = Node(world, name, parent);
    engine::GameObject& body = Node(world, "Body", &go.transform(), {0, 0.6f, 0});
    body.AddComponent<engine::MeshRenderer>(engine::Mesh::Primitive(engine::PrimitiveType::Capsule),
                                            engine::Material::Lit({0.8f, 0.3f, 0.3f, 1}));
    Node(world, "WeaponSlot", &body.transform());
    return go;
}

// Recurses through the whole subtree because the preview camera filters object by object: a child
// left on another layer would be missing from the picture.
void SetLayerDeep(engine::Transform& t, int layer) {
    t.gameObject().SetLayer(layer);
    for (int i = 0; i < t.childCount(); ++i) SetLayerDeep(*t.GetChild(i), layer);
}

// Moves a set of weapons into the hand of `hero`.
void Arm(engine::GameObject* hero, const std::vector<engine::GameObject*>& weapons) {
    if (!hero) return;
    engine::Transform* slot = hero->transform().FindDeep("WeaponSlot");
    if (!slot) return;
    // The whole set moves, not just the visible weapon, so a later ShowWeapon only has to toggle
    // entries. When the hero is null or has no slot, the weapons stay where they were.
    for (engine::GameObject* w : weapons)
        if (w) w->transform().SetParent(slot, false);
}

// Turns an index out of range, negative ones included, into null, which lets callers pass an id
// through unchecked.
engine::GameObject* At(const std::vector<engine::GameObject*>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace

RewardPlayer* RewardPlayer::instance() { return Instance().Get(); }

void RewardPlayer::Awake() { Instance() = this; }

void RewardPlayer::OnDestroy() {
    // Clears the reference only if it still points to this stage, so destroying an old stage
    // cannot unregister a newer one.
    if (Instance().Get() == this) Instance() = engine::Ref<RewardPlayer>();
}

void RewardPlayer::Update() {
    if (rotateObj && rotateObj->activeInHierarchy())
        rotateObj->transform().Rotate(rotateSpeed * ve * engine::Time::deltaTime());
    // The trail's arm spins fast against the turntable's slow turn, so the trail draws a ribbon.
    if (trailArm && trailArm->activeInHierarchy())
        trailArm->transform().Rotate(glm::vec3(0.0f, 540.0f, 0.0f) * engine::Time::deltaTime());
}

// Selects the same hero in the hero and trail panels. Weapon activity is untouched, so the chosen
// weapon stays chosen in the new hand. An id out of range hides every hero but leaves the weapons
// and anim1 as they were. weaponList2 is not moved, because the weapon panel shows it without a
// hero.
void RewardPlayer::Init(int id, bool /*_playAnim*/) {
    Show(playerList, id);
    Show(playerList2, id);
    index = id;
    Arm(At(playerList, id), weaponList);
    Arm(At(playerList2, id), weaponList3);
    if (engine::GameObject* hero = At(playerList, id)) anim1 = hero->GetComponent<engine::Animator>();
}

void RewardPlayer::ShowType(int _index) { Show(typeList, _index); }

void RewardPlayer::ShowTrialList(int _index) {
    Show(trialList, _index);
    // Clearing drops the points left from the trail's last showing, which would otherwise be
    // joined to its new place.
    if (engine::GameObject* t = At(trialList, _index))
        for (auto* trail : t->GetComponentsInChildren<engine::TrailRenderer>()) trail->Clear();
}

void RewardPlayer::ShowWeapon(int _index) {
    Show(weaponList, _index);
    Show(weaponList2, _index);
    Show(weaponList3, _index);
    // Must follow the Show calls, since PlayAnim reads the weapon from the active flags.
    PlayAnim();
}

void RewardPlayer::PlayAnim() {
    int shown = -1;
    // Uses activeSelf, so the weapon is found even while its panel is hidden.
    for (std::size_t i = 0; i < weaponList.size(); ++i)
        if (weaponList[i] && weaponList[i]->activeSelf()) shown = static_cast<int>(i);
    // The weapon's index doubles as an animation enum value, whose name is the state to play:
    // weapon 2 plays the enumerator with value 2. No active weapon, or one beyond the enum, keeps
    // the current animation.
    if (shown < 0 || shown >= static_cast<int>(game::EnumCount<Enums::ShowPlayerAnimName>())) return;
    playerAnimName = std::string(game::EnumName(static_cast<Enums::ShowPlayerAnimName>(shown)));
    if (anim1) anim1->Play(playerAnimName, 0, 0.0f);
}

RewardPlayer& RewardPlayer::Create(engine::World& world, float depth) {
    engine::GameObject& root = engine::GameObject::Create(world, "RewardPlayer");
    root.transform().SetPosition(kStage);
    RewardPlayer& stage = root.AddComponent<RewardPlayer>();
    // Registered here as well as in Awake, so instance() answers from this point whenever Awake
    // runs.
    Instance() = &stage;
    engine::Transform* r = &root.transform();

    engine::GameObject& cam = Node(world, "RewardCamera", r, {0.0f, 1.5f, -5.2f});
    cam.transform().SetLocalEulerAngles({8.0f, 0.0f, 0.0f});
    stage.camera = &cam.AddComponent<engine::Camera>();
    stage.camera->depth = depth;
    // Clearing depth alone keeps the colours already on screen, so the stage is drawn over the
    // interface and not over a blank background.
    stage.camera->clearFlags = engine::CameraClearFlags::Depth;
    // A mask with the single bit 29 set, matching the layer given to the whole stage at the end of
    // Create.
    stage.camera->cullingMask = 1u << kPreviewLayer;
    stage.camera->fieldOfView = 40.0f;
    Node(world, "Light", r, {2, 5, -4}).AddComponent<engine::Light>();

    engine::GameObject& turntable = Node(world, "Rotate", r, {0.0f, 0.0f, 0.0f});
    stage.rotateObj = &turntable;
    engine::GameObject& plate = Node(world, "Plate", &turntable.transform(), {0, -0.05f, 0});
    plate.transform().SetLocalScale({2.2f, 0.1f, 2.2f});
    plate.AddComponent<engine::MeshRenderer>(engine::Mesh::Primitive(engine::PrimitiveType::Cylinder),
                                             engine::Material::Lit({0.98f, 0.82f, 0.42f, 1}));

    // The order fixes the meaning of ShowType's index and of the three panel pointers taken below.
    const char* panels[] = {"Hero", "Trail", "Weapon"};
    for (const char* name : panels) stage.typeList.push_back(&Node(world, name, &turntable.transform()));
    engine::Transform* heroPanel = &stage.typeList[0]->transform();
    engine::Transform* trailPanel = &stage.typeList[1]->transform();
    engine::Transform* weaponPanel = &stage.typeList[2]->transform();

    // Each hero is made twice, since one object cannot stand in both the hero and the trail panel.
    for (int i = 0; i < kHeroCount; ++i) {
        const std::string name = "hero" + std::to_string(i);
        engine::GameObject& a = Model(world, "heroes", name, heroPanel);
        a.AddComponent<engine::Animator>("PreviewHero");
        stage.playerList.push_back(&a);
        engine::GameObject& b = Model(world, "heroes", name, trailPanel);
        b.AddComponent<engine::Animator>("PreviewHero");
        stage.playerList2.push_back(&b);
    }
    for (int i = 0; i < kWeaponCount; ++i) {
        const std::string name = "weapon" + std::to_string(i);
        // Starts directly under the panel; Init moves this set and weaponList3 into the hero's
        // hand.
        stage.weaponList.push_back(&Model(world, "weapons", name, heroPanel));
        engine::GameObject& big = Model(world, "weapons", name, weaponPanel);
        big.transform().SetLocalPosition({0, 1.0f, 0});
        big.transform().SetLocalEulerAngles({0, 0, 35});
        big.transform().SetLocalScale(glm::vec3(2.2f));
        stage.weaponList2.push_back(&big);
        stage.weaponList3.push_back(&Model(world, "weapons", name, trailPanel));
    }
    // Trails ride an arm that circles the hero, so they draw a ribbon on the spot.
    const glm::vec4 colors[kTrailCount] = {{1, 1, 1, 0.9f},       {0.4f, 0.8f, 1, 0.9f}, {1, 0.5f, 0.2f, 0.9f},
                                           {0.5f, 1, 0.4f, 0.9f}, {1, 0.4f, 0.9f, 0.9f}, {1, 0.9f, 0.3f, 0.9f}};
    engine::GameObject& arm = Node(world, "TrailArm", trailPanel, {0, 0.7f, 0});
    for (int i = 0; i < kTrailCount; ++i) {
        // Sits 0.9 off the arm's axis, so turning the arm carries the trail round a circle of that
        // radius.
        engine::GameObject& t = Node(world, "Trail" + std::to_string(i), &arm.transform(), {0.9f, 0, 0});
        auto& trail = t.AddComponent<engine::TrailRenderer>();
        trail.startColor = colors[i];
        trail.endColor = glm::vec4(glm::vec3(colors[i]), 0.0f);
        trail.startWidth = 0.3f;
        // In half a second the arm alone turns 540 * 0.5 = 270 degrees, so the ribbon covers about
        // three quarters of the ring.
        trail.time = 0.5f;
        stage.trialList.push_back(&t);
    }
    stage.trailArm = &arm;

    engine::GameObject& up = Node(world, "UpEff", r, {0, 0.2f, 0});
    stage.upEff = &up.AddComponent<engine::ParticleSystem>();

    // Has to come after the last node is added: objects made later would not get the layer.
    SetLayerDeep(root.transform(), kPreviewLayer);
    // The lists were filled without hiding anything, so these calls bring each down to its first
    // entry.
    stage.Init(0, false);
    stage.ShowTrialList(0);
    stage.ShowType(0);
    Show(stage.weaponList, 0);
    Show(stage.weaponList2, 0);
    Show(stage.weaponList3, 0);
    return stage;
}
