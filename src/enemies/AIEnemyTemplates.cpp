// SPDX-License-Identifier: MIT
#include "enemies/AIEnemyTemplates.h"

#include <string>

#include "core/EnumNames.h"
#include "enemies/AIEnemy.h"
#include "enemies/AIEnemyTrigger.h"
#include "enemies/AIFrameEvent.h"
#include "enemies/AiBullet.h"
#include "enemies/AiBulletPool.h"
#include "enemies/EnemyLabel.h"
#include "enemies/EnemyPool.h"
#include "enemies/HazardLayers.h"
#include "enemies/HazardTemplates.h"
#include "enemies/MyEnemyVision.h"
#include "enemies/Parabola.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game {
namespace {

using engine::GameObject;
using Id = Enums::AiEnemyId;

// A model part by name at any depth.
GameObject* Part(GameObject& root, std::string_view name) {
    // The search is depth first: a child is tested, then its whole subtree, then the next sibling.
    // With duplicate names the first in that order wins. The root's own name is not tested, and
    // the result is null when nothing matches.
    for (int i = 0; i < root.transform().childCount(); ++i) {
        GameObject& c = root.transform().GetChild(i)->gameObject();
        if (c.name() == name) return &c;
        if (GameObject* deeper = Part(c, name)) return deeper;
    }
    return nullptr;
}

// The position is in the parent's local space, so the choice of parent decides what a new part
// follows: a child of RotateObj turns with the enemy, a child of Looks does not.
GameObject& Child(GameObject& parent, const char* name, const glm::vec3& at = glm::vec3(0.0f)) {
    GameObject& go = GameObject::Create(name, &parent.transform());
    go.transform().SetLocalPosition(at);
    return go;
}

// The weapon models each kind carries (the first is shown).
std::vector<std::string> WeaponsOf(Id id) {
    // BuildEnemy fills weaponList in the order given here, so the order of names in a case is the
    // index order of that list.
    switch (id) {
        case Id::aiEnemy0:
        case Id::aiEnemy1:
        case Id::aiEnemy2: return {"weapon_rifle", "weapon_pistol"};
        case Id::aiEnemy4:
        case Id::aiEnemy5:
        case Id::aiEnemy6:
        case Id::aiEnemy7: return {"weapon_smg", "weapon_rifle"};
        case Id::aiEnemy3: return {"weapon_pistol"};
        case Id::boss1: return {"weapon_mortar"};
        case Id::boss2: return {"weapon_flamer"};
        case Id::boss17: return {"weapon_mortar", "weapon_club"};
        // An empty list is valid: the weapon loop in BuildEnemy then does nothing and weaponList
        // gets no entries.
        case Id::aiEnemy16: return {};
        // Kinds without a case, boss18 among them, carry the club, so a new enumerator that should
        // hold a gun needs its own case.
        default: return {"weapon_club"};
    }
}

// The clips of one kind, copied one to one into the enemy's animation names. The second attack
// matters to boss17, whose bomb volleys play atkAnimName2 while its atk clip is a different one.
struct Anims {
    Enums::AnimName idle, walk, atk, atk2;
};

// A kind without a case gets the default row, where both attacks are the same clip.
Anims AnimsOf(Id id) {
    using A = Enums::AnimName;
    switch (id) {
        case Id::aiEnemy3: return {A::Idle, A::AiWalk, A::AIGrenade2, A::AiAttack};
        case Id::boss1: return {A::Idle, A::AiWalk, A::AiAttack, A::AiAttack};  // beats play Boss1AttackFront
        case Id::boss2: return {A::Idle, A::AiWalk, A::Boss02Atk, A::AiAttack};
        case Id::aiEnemy7: return {A::Idle, A::AiWalk, A::AIEnemy7Atk, A::AiAttack};
        case Id::boss17: return {A::AI17_Idle, A::AiWalk, A::AI17_ATK, A::AiAttack};
        default: return {A::Idle, A::AiWalk, A::AiAttack, A::AiAttack};
    }
}

// Decides both the 1.5 scale and the faster rotateSpeed in BuildEnemy. A new boss kind has to be
// added here or it is built at the size of an ordinary enemy.
bool IsBoss(Id id) { return id == Id::boss1 || id == Id::boss2 || id == Id::boss17 || id == Id::boss18; }

// Builds the whole tree under one object. The AIEnemy comes first because the trigger, the frame
// events and the vision cone each keep a raw pointer to it, and it in turn keeps raw pointers to
// the parts. These links hold only while the tree stays together.
void BuildEnemy(GameObject& go, Id id) {
    auto& enemy = go.AddComponent<AIEnemy>();
    enemy.aiEnemyItemInfo.aiEnemyId = id;
    // The root is not scaled. The factor is multiplied into the volume, the model and most of the
    // offsets by hand, so a new part that should grow with a boss must apply it too.
    const float scale = IsBoss(id) ? 1.5f : 1.0f;

    // The hit volume stands clear of the floor so the enemy's own cone, cast low from its
    // feet, never starts inside it; the hero's reach, cast at waist height, meets it.
    GameObject& hit = Child(go, "Trigger", {0, 0.3f * scale, 0});
    hit.SetLayer(HazardLayers::kEnemy);
    hit.SetTag(HazardLayers::kEnemyTag);
    hit.AddComponent<engine::BoxCollider>(glm::vec3(0.6f, 1.0f, 0.6f) * scale).SetIsTrigger(true);
    hit.AddComponent<AIEnemyTrigger>().aiEnemy = &enemy;

    // LookThen and PlayTweener in the attack timers turn this node, not the root, so whatever must
    // face the target belongs under it.
    GameObject& rotate = Child(go, "RotateObj");
    enemy.rotateObj = &rotate.transform();
    // What is drawn hangs from two holders that keep it on the floor (AIEnemy::DrawOnFloor):
    // the body turns with RotateObj, the plate and the numbers over it do not.
    GameObject& body = Child(rotate, "Body");
    GameObject& looks = Child(go, "Looks");
    enemy.body = &body.transform();
    enemy.looks = &looks.transform();
    // Model and controller names both come from EnumName, for example "aiEnemy3" and
    // "Enemy_aiEnemy3". Renaming an enumerator therefore means renaming its assets as well.
    GameObject& model = HazardTemplates::AddModel(body, "enemies", std::string(EnumName(id)));
    model.transform().SetLocalScale(glm::vec3(scale));
    auto& animator = model.AddComponent<engine::Animator>(std::string("Enemy_") + std::string(EnumName(id)));
    enemy.aiAnim = &animator;
    // Must be on the same object as the Animator and be added after it: Awake calls Bind without
    // an argument, which looks the animator up with GetComponent and registers nothing when there
    // is none.
    auto& events = model.AddComponent<AIFrameEvent>();
    events.aiEnemy = &enemy;
    events.aiEnemyId = id;

    const Anims a = AnimsOf(id);
    enemy.idleAnimName = a.idle;
    enemy.walkAnimName = a.walk;
    enemy.atkAnimName = a.atk;
    enemy.atkAnimName2 = a.atk2;
    enemy.rotateSpeed = IsBoss(id) ? 0.6f : 0.4f;

    // Anchors ride on the turning body, so shots leave from the muzzle it faces with.
    enemy.bulletPoint = &Child(rotate, "BulletPoint", glm::vec3(0.25f, 0.7f, 0.45f) * scale).transform();
    // The second grenade throw starts here, on the other side of the body from BulletPoint.
    enemy.bulletPoint2 = &Child(rotate, "BulletPoint2", glm::vec3(-0.25f, 0.9f, 0.2f) * scale).transform();
    // The aim point for grenades. Its offset is not multiplied by scale, so it lies 3 units ahead
    // for bosses and ordinary enemies alike.
    enemy.bulletEndPoint = &Child(rotate, "BulletEndPoint", glm::vec3(0, 0.5f, 3.0f)).transform();
    enemy.icePoint = &Child(looks, "IcePoint", {0, 0.1f, 0}).transform();
    // Hit numbers rise beside the body, below the plate over the head, so they never cover it.
    enemy.bloodLossParent = &Child(looks, "BloodLossParent", glm::vec3(0.6f, 0.7f, 0) * scale).transform();

    // A model without a "handR" part still gets its weapons: they hang from RotateObj and turn
    // with the enemy, but do not follow the arm.
    GameObject* hand = Part(model, "handR") ? Part(model, "handR") : &rotate;
    for (const std::string& w : WeaponsOf(id)) {
        GameObject& weapon = HazardTemplates::AddModel(*hand, "enemies", w);
        // Each weapon starts hidden, so the enemy shows none until one in weaponList is activated.
        weapon.SetActive(false);
        enemy.weaponList.push_back(&weapon);
    }
    if (id == Id::aiEnemy3) {
        GameObject* left = Part(model, "handL") ? Part(model, "handL") : &rotate;
        enemy.grenade = &HazardTemplates::AddModel(*left, "enemies", "grenade");
    }
    if (id == Id::boss1 || id == Id::boss2) {
        // The fire shares BulletPoint's parent, so its local position can be copied as it is, with
        // the boss scale already in it.
        GameObject& fire = Child(rotate, "Boss01Fire", enemy.bulletPoint->localPosition());
        auto& ps = fire.AddComponent<engine::ParticleSystem>();
        ps.startColor = {1.0f, 0.6f, 0.15f, 1.0f};
        enemy.boss01Fire = &ps;
        if (id == Id::boss2) {
            // The 0.4 is added after scaling: with BulletPoint at z 0.675 this fire sits at z
            // 1.075. AIFrameEvent::Atk plays it on every second attack event.
            GameObject& fire2 = Child(rotate, "AtkFire2", enemy.bulletPoint->localPosition() + glm::vec3(0, 0, 0.4f));
            auto& ps2 = fire2.AddComponent<engine::ParticleSystem>();
            ps2.startColor = {1.0f, 0.3f, 0.1f, 1.0f};
            enemy.atkFire2 = &ps2;
        }
    }

    // The plate over the head: attack, health and its bar.
    // High enough that the head seen from the run camera leaves the numbers whole.
    GameObject& bar = Child(looks, "HealthBar", {0, EnemyLabel::kHeight * scale, 0});
    enemy.enpcHealthBar.object = &bar;
    enemy.enemyLabel = &EnemyLabel::Build(bar, enemy.aiAtkHPInfo);

    // The danger fan on the floor, shown while the enemy walks or attacks.
    GameObject& vision = Child(go, "MyEnemyVision", {0, 0.05f, 0});
    // A function static, so one material is made on the first build and shared by the fans of all
    // enemies. A change to it shows on each of them; a colour for one enemy belongs in its mesh's
    // vertex colours.
    static auto fan = [] {
        // The colours are the fan's own (a light fill, a solid rim).
        auto m = engine::Material::Transparent({1.0f, 1.0f, 1.0f, 1.0f});
        m->useVertexColors = true;
        m->doubleSided = true;
        return m;
    }();
    // The renderer starts with a null mesh, so it has nothing to draw until a mesh is set.
    vision.AddComponent<engine::MeshRenderer>(std::shared_ptr<const engine::Mesh>(), fan);
    auto& cone = vision.AddComponent<MyEnemyVision>();
    cone.aiEnemy = &enemy;
    // The eye hangs from RotateObj while the fan object hangs from the root, so the cone's target
    // turns with the body.
    GameObject& eye = Child(rotate, "VisionPoint", {0, -0.3f, 0});
    cone.target = engine::Ref<engine::Transform>(&eye.transform());
    // A mask holds one bit per layer, hence the shift: the layer number itself would select the
    // wrong layers.
    cone.obstacle_mask = 1 << HazardLayers::kObstacle;
    enemy.myEnemyVision = &cone;
    vision.SetActive(false);
}

// `kind` must be 0 to 5, as it indexes kModels unchecked. Kind 3 takes its own branch and returns
// early; the others share the trigger-and-model path below it.
void BuildBullet(GameObject& go, int kind) {
    auto& bullet = go.AddComponent<AiBullet>();
    go.SetLayer(HazardLayers::kEffect);
    static const char* kModels[] = {"bullet_blank", "bullet", "shell", "grenade", "bullet_heavy", "bomb_shell"};
    if (kind == 3) {
        // The thrown grenade: the body falls, its shell rolls, a ring marks the floor.
        auto& rig = go.AddComponent<engine::Rigidbody>();
        rig.SetMass(1.0f);
        rig.SetDrag(0.5f);
        // A solid collider, unlike the triggers elsewhere in this function. Its radius equals
        // kRestHeight in AiBullet.cpp, the height at which the grenade is laid to rest, so change
        // the two together.
        go.AddComponent<engine::SphereCollider>(0.12f);
        bullet.rig = &rig;
        GameObject& mesh = Child(go, "Mesh");
        mesh.SetTag("Grenade");
        mesh.SetLayer(HazardLayers::kEffect);
        mesh.AddComponent<engine::SphereCollider>(0.2f).SetIsTrigger(true);
        HazardTemplates::AddModel(mesh, "enemies", "grenade");
        bullet.mesh = &mesh.transform();
        GameObject& range = Child(go, "Range");
        range.transform().SetLocalScale({1.6f, 0.01f, 1.6f});
        static auto ring = engine::Material::Transparent({1.0f, 0.35f, 0.1f, 0.35f});
        range.AddComponent<engine::MeshRenderer>(engine::Mesh::Primitive(engine::PrimitiveType::Cylinder), ring);
        bullet.range = &range.transform();
        GameObject& blast = Child(go, "BlastVision");
        auto& cone = blast.AddComponent<MyEnemyVision>();
        cone.index = 2;
        // A full circle, so the blast reaches the hero on whichever side he stands, up to 0.8
        // away. AiBullet::GrenadeStep reads the cone's testPlayerBool at the moment of the
        // explosion.
        cone.vision_angle = 360.0f;
        cone.vision_range = 0.8f;
        // GrenadeStep moves this point under the shell on each step, so the offset given here is
        // only its starting place.
        cone.target = engine::Ref<engine::Transform>(&Child(go, "BlastPoint", {0, 0.4f, 0}).transform());
        bullet.myEnemyVision = &cone;
        // Returning here leaves `box` and `parabola` unset for grenades. AiBullet::Init tests both
        // before using them.
        return;
    }
    // Shells and bomb shells get a radius of 0.2, kinds 0, 1 and 4 a radius of 0.12.
    auto& box = go.AddComponent<engine::SphereCollider>(kind == 2 || kind == 5 ? 0.2f : 0.12f);
    box.SetIsTrigger(true);
    bullet.box = engine::Ref<engine::Collider>(&box);
    GameObject& body = HazardTemplates::AddModel(go, "enemies", kModels[kind]);
    bullet.mesh = &body.transform();
    // The model's own pose is recorded before anything moves it, so that ResetMesh can restore it
    // when the pooled bullet is used again.
    bullet.startV0 = body.transform().localPosition();
    bullet.startQ0 = body.transform().localRotation();
    // The same two kinds are picked out in AiBullet::Init, which starts the arc. A new arcing kind
    // must be added in both places.
    if (kind == 2 || kind == 5) {
        auto& arc = go.AddComponent<Parabola>();
        arc.aiBullet = &bullet;
        bullet.parabola = &arc;
    }
}

}  // namespace

engine::Prefab AIEnemyTemplates::Enemy(Enums::AiEnemyId id) {
    // The id is captured by value because the builder runs later, when the prefab is instantiated
    // and this call's parameter is gone.
    return {"AIEnemy_" + std::string(EnumName(id)), [id](GameObject& go) { BuildEnemy(go, id); }};
}

engine::Prefab AIEnemyTemplates::Bullet(int kind) {
    return {"AiBullet" + std::to_string(kind), [kind](GameObject& go) { BuildBullet(go, kind); }};
}

void AIEnemyTemplates::FillPools(EnemyPool* enemies, AiBulletPool* bullets) {
    if (enemies) {
        const int count = EnumCount<Enums::AiEnemyId>();
        // The slot index is the enumerator's value. Resizing keeps entries already below the
        // count, so templates put there earlier survive.
        enemies->itemPrefab.resize(static_cast<size_t>(count));
        for (int k = 0; k < count; ++k) {
            const auto id = static_cast<Id>(k);
            // These slots are skipped, not cleared: what they hold before the call is still there
            // after it.
            if (id == Id::banzi || id == Id::XiangZi || id == Id::Tong) continue;
            enemies->itemPrefab[static_cast<size_t>(k)] = Enemy(id);
        }
    }
    if (bullets) {
        // Cleared first so that a second call does not append a second set. Position in the list
        // then equals the bullet kind.
        bullets->itemPrefab.clear();
        for (int k = 0; k <= 5; ++k) bullets->itemPrefab.push_back(Bullet(k));
    }
}

}  // namespace game
