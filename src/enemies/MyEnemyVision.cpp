// SPDX-License-Identifier: MIT
#include "enemies/MyEnemyVision.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundManager.h"
#include "core/AppData.h"
#include "enemies/AIEnemy.h"
#include "enemies/EfPool.h"
#include "enemies/OtherItem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "run/PlayerControl.h"
#include "run/RunDlg.h"

namespace {

// A fan wider than this many rays is a data fault; the loop stops there.
constexpr int kMaxRays = 4096;
// Farther than a slide goes in one refresh: the hero was put somewhere, not slid there.
constexpr float kMaxSweep = 3.0f;

glm::vec3 Rim(float d, float range) {
    const float a = glm::radians(d + 90.0f);
    return {std::cos(a) * range, 0.0f, std::sin(a) * range};
}

}  // namespace

float MyEnemyVision::HalfAngle(float angle) { return std::nearbyint(angle / 2.0f); }

float MyEnemyVision::StepOf(float angle, int precision) {
    const float half = HalfAngle(angle);
    float step = precision > 0 ? angle / static_cast<float>(precision) : angle;
    if (step < 0.01f)
        step = 0.01f;
    else if (step > half)
        step = half;
    return step;
}

std::vector<float> MyEnemyVision::RayAngles(float angle, int precision) {
    std::vector<float> out;
    RayAngles(angle, precision, out);
    return out;
}

void MyEnemyVision::RayAngles(float angle, int precision, std::vector<float>& out) {
    out.clear();
    const float half = HalfAngle(angle);
    const float step = StepOf(angle, precision);
    // A step lowered to a half-angle of 0 would never advance: the single straight ray.
    if (!(step > 0.0f)) {
        out.push_back(0.0f);
        return;
    }
    for (float d = -half; d <= half && static_cast<int>(out.size()) < kMaxRays; d += step) out.push_back(d);
}

MyEnemyVision* MyEnemyVision::AttachToHero(PlayerControl& hero) {
    if (!hero.myEnemyVision) return nullptr;
    auto* cone = hero.myEnemyVision->GetComponent<MyEnemyVision>();
    if (!cone) cone = &hero.myEnemyVision->AddComponent<MyEnemyVision>();
    cone->playerControl = &hero;
    // Cast at waist height, where the enemies' hit volumes stand.
    if (hero.rayPoint)
        cone->target = engine::Ref<engine::Transform>(&hero.rayPoint->transform());
    else if (hero.moveObj)
        cone->target = engine::Ref<engine::Transform>(&hero.moveObj->transform());
    // The hero's reach follows its striking distance.
    cone->vision_range = std::max(cone->vision_range, hero.visionDes);
    return cone;
}

void MyEnemyVision::OnEnable() { Init(); }

void MyEnemyVision::Init() {
    mesh = GetComponent<engine::MeshRenderer>();
    testPlayerBool = false;
    swept_ = wasSliding_ = false;
    lessonHeld_ = heroSeen_ = false;
    outlineValid_ = false;
    Init1();
}

void MyEnemyVision::Init1() {
    // Its own list: a refresh walking angles_ may strike what sets the cone up again.
    RayAngles(vision_angle, precision, fanAngles_);
    step_jump = StepOf(vision_angle, precision);
    // A pooled enemy's cone comes back with each enable: the fan it drew last time serves
    // again when nothing else holds it.
    if (spareFan_ && spareFan_.use_count() == 1) {
        fan_ = std::move(spareFan_);
        fan_->triangles.clear();
    } else {
        fan_ = std::make_shared<engine::Mesh>();
    }
    spareFan_.reset();
    vertices_.assign(1, glm::vec3(0.0f));
    for (float d : fanAngles_) vertices_.push_back(Rim(d, vision_range));
    // The hero's reach is probed but never drawn as a fan.
    if (playerControl) {
        fan_->vertices = vertices_;
        fan_->normals.assign(vertices_.size(), glm::vec3(0, 1, 0));
        fan_->uv.assign(vertices_.size(), glm::vec2(0.0f));
    } else {
        DrawFan(true);
    }
    fan_->MarkChanged();
    if (mesh) mesh->mesh = playerControl ? nullptr : fan_;
    testBool = true;
}

void MyEnemyVision::DrawFan(bool rebuild) {
    // A strong fill inside a solid red edge: the cone reads red on grass, snow, floor and
    // sand alike. Vertices: the origin, the rim, the rim band's inner edge, that edge again
    // in the fill's colour, then two quads for the straight sides.
    constexpr float kBand = 0.12f;
    static const glm::vec4 kFill(1.0f, 0.06f, 0.1f, 0.6f), kEdge(1.0f, 0.08f, 0.08f, 0.95f);
    const auto n = static_cast<uint32_t>(vertices_.size()) - 1;
    const size_t count = 1 + 3 * static_cast<size_t>(n) + 8;
    if (fan_->colors.size() != count) rebuild = true;
    std::vector<glm::vec3>& v = fan_->vertices;
    v.resize(count);
    v[0] = vertices_[0];
    for (uint32_t i = 0; i < n; ++i) {
        const glm::vec3 rim = vertices_[i + 1];
        const float len = glm::length(rim);
        const glm::vec3 inner = len > kBand ? rim * ((len - kBand) / len) : glm::vec3(0.0f);
        v[1 + i] = rim;
        v[1 + n + i] = inner;
        v[1 + 2 * n + i] = inner;
    }
    // The sides, each a band along the origin-rim line on the inside of the fan.
    const uint32_t sides = 1 + 3 * n;
    for (int side = 0; side < 2; ++side) {
        const glm::vec3 rim = n ? vertices_[side == 0 ? 1 : n] : glm::vec3(0.0f);
        const glm::vec3 towards = n ? vertices_[1 + n / 2] - rim : glm::vec3(0.0f);
        glm::vec3 across = glm::cross(glm::vec3(0, 1, 0), rim);
        if (glm::length(across) > 1e-5f) across = glm::normalize(across) * kBand;
        if (glm::dot(across, towards) < 0.0f) across = -across;
        const uint32_t at = sides + 4 * static_cast<uint32_t>(side);
        v[at] = glm::vec3(0.0f);
        v[at + 1] = rim;
        v[at + 2] = rim + across;
        v[at + 3] = across;
    }
    if (!rebuild) return;
    fan_->normals.assign(v.size(), glm::vec3(0, 1, 0));
    fan_->uv.assign(v.size(), glm::vec2(0.0f));
    fan_->colors.assign(v.size(), kEdge);
    fan_->colors[0] = kFill;
    for (uint32_t i = 0; i < n; ++i) fan_->colors[1 + 2 * n + i] = kFill;
    fan_->triangles.clear();
    for (uint32_t i = 0; i + 1 < n; ++i) {
        const uint32_t rim = 1 + i, band = 1 + n + i, fill = 1 + 2 * n + i;
        fan_->triangles.insert(fan_->triangles.end(), {0, fill + 1, fill});
        fan_->triangles.insert(fan_->triangles.end(), {band, rim + 1, rim, band, band + 1, rim + 1});
    }
    for (uint32_t at : {sides, sides + 4})
        fan_->triangles.insert(fan_->triangles.end(), {at, at + 1, at + 2, at, at + 2, at + 3});
}

void MyEnemyVision::OnDisable() {
    if (mesh) mesh->mesh = nullptr;
    spareFan_ = std::move(fan_);
    fan_.reset();
    testBool = false;
}

void MyEnemyVision::LateUpdate() { Refresh(); }

void MyEnemyVision::Refresh() {
    if (!testBool) return;
    timer += engine::Time::deltaTime();
    engine::Transform* follow = target.Get();
    if (!follow) return;
    transform().SetPositionAndRotation(follow->position(), follow->rotation());
    if (!(timer > refresh_rate)) return;
    testPlayerBool = false;
    timer = 0.0f;
    rim_.assign(1, glm::vec3(0.0f));
    RayAngles(vision_angle, precision, angles_);
    step_jump = StepOf(vision_angle, precision);
    const glm::vec3 origin = transform().position();
    if (playerControl && !StrikeSwept()) return;
    // Rays are only cast where they can change something: the outline again only when the
    // cone or an obstacle in its reach moved, the detection rays only with the hero in
    // reach, the strike rays only with an enemy or a prop in reach (or a dead hero, whose
    // first struck ray ends the refresh).
    const glm::quat turn = transform().rotation();  // once: it composes every parent's
    const bool keepOutline = OutlineUnchanged(origin, turn);
    const bool detect = (aiEnemy || index == 2) && GatherInReach(origin, "Player", heroShapes_);
    // A dead hero's first struck ray, whatever it strikes, ends the refresh: every ray then.
    const bool strikeAll = playerControl && playerControl->dieBool;
    const bool strike = playerControl && (strikeAll || GatherInReach(origin, "AIEnemy", targetShapes_));
    raysCast_ = 0;
    for (size_t i = 0; i < angles_.size(); ++i) {
        const float d = angles_[i];
        glm::vec3 u = Rim(d, vision_range);
        const float length = glm::length(u);
        u = length > 1e-5f ? u / length : glm::vec3(0.0f);
        const glm::vec3 dir = turn * u;
        glm::vec3 vertex = Rim(d, vision_range);
        if (keepOutline) {
            vertex = vertices_[i + 1];
        } else {
            engine::RaycastHit outline;
            ++raysCast_;
            if (engine::Physics::RaycastAmong(outlineRays_, origin, dir, vision_range, outline))
                vertex = u * outline.distance;
        }
        // A ray that passes every shape it cares about cannot change anything.
        if (detect && RayMeets(origin, dir, heroShapes_)) {
            ++raysCast_;
            EnemyRay(origin, dir);
        }
        if (strike && (strikeAll || RayMeets(origin, dir, targetShapes_))) {
            ++raysCast_;
            if (!StrikeRay(origin, dir)) {
                outlineValid_ = false;  // the kept outline is the last one drawn, not this pose's
                return;
            }
        }
        rim_.push_back(vertex);
    }
    if (!heroSeen_) lessonHeld_ = false;
    heroSeen_ = false;
    vertices_ = rim_;
    if (fan_ && !playerControl) {
        DrawFan(false);
        fan_->MarkChanged();
    } else if (fan_ && fan_->vertices.size() == rim_.size()) {
        fan_->vertices = rim_;
        fan_->MarkChanged();
    }
    if (aiEnemy) aiEnemy->testPlayerBool = testPlayerBool;
}

bool MyEnemyVision::OutlineUnchanged(const glm::vec3& origin, const glm::quat& rotation) {
    // What the outline rays could strike: the obstacles whose shapes reach into the range.
    // They are also the only ones the outline rays need to be cast against.
    engine::Physics::GatherRayCandidates(origin, ReachRadius(), obstacle_mask, outlineRays_);
    obstacles_.clear();
    for (engine::Collider* c : outlineRays_.colliders) {
        const engine::Bounds b = c->bounds();
        obstacles_.push_back(ObstaclePose{c->id(), b.center, b.extents, c->transform().rotation()});
    }
    const bool same = outlineValid_ && origin == outlineOrigin_ && rotation == outlineRotation_ &&
                      vision_range == outlineRange_ && vertices_.size() == angles_.size() + 1 &&
                      obstacles_ == outlineObstacles_;
    outlineValid_ = true;
    outlineOrigin_ = origin;
    outlineRotation_ = rotation;
    outlineRange_ = vision_range;
    std::swap(obstacles_, outlineObstacles_);
    return same;
}

bool MyEnemyVision::GatherInReach(const glm::vec3& origin, std::string_view tag, std::vector<glm::vec4>& shapes) {
    engine::Physics::OverlapSphere(origin, ReachRadius(), engine::Physics::kDefaultRaycastLayers, overlap_);
    shapes.clear();
    for (const engine::Collider* c : overlap_) {
        if (!c->gameObject().CompareTag(tag)) continue;
        const engine::Bounds b = c->bounds();
        // The sphere round the box holds the shape, so a ray missing it misses the shape.
        shapes.emplace_back(b.center, glm::length(b.extents) * 1.01f + 0.01f);
    }
    return !shapes.empty();
}

bool MyEnemyVision::RayMeets(const glm::vec3& origin, const glm::vec3& dir,
                             const std::vector<glm::vec4>& shapes) const {
    const float length = glm::length(dir);
    if (!(length > 1e-6f)) return !shapes.empty();  // a zero ray: let the cast decide
    const glm::vec3 unit = dir / length;
    for (const glm::vec4& s : shapes) {
        const glm::vec3 to = glm::vec3(s) - origin;
        const float along = glm::dot(to, unit);
        const float r2 = s.w * s.w;
        const float miss2 = glm::dot(to, to) - along * along;
        if (miss2 > r2) continue;
        // The nearer crossing must lie within the range (the origin inside counts).
        const float nearest = along - std::sqrt(std::max(0.0f, r2 - miss2));
        if (nearest <= vision_range && along + std::sqrt(std::max(0.0f, r2 - miss2)) >= 0.0f) return true;
    }
    return false;
}

void MyEnemyVision::EnemyRay(const glm::vec3& origin, const glm::vec3& dir) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, dir, vision_range, engine::Physics::kDefaultRaycastLayers, hit)) return;
    engine::GameObject* struck = hit.gameObject();
    if (!struck) return;
    const bool player = struck->CompareTag("Player");
    if (index == 2 && player) testPlayerBool = true;
    if (!aiEnemy || !player) return;
    // What carries the tag is the hero's hit volume.
    PlayerControl* hero = PlayerControl::instance();
    if (!hero || aiEnemy->jumpIng || hero->dieBool) return;
    if (AppData::instance().teaching == 2) {
        ConeLesson(*hero);
        return;
    }
    if (!hero->gameStart || hero->invincible) return;
    if (aiEnemy->kind() == Enums::AiEnemyId::aiEnemy16) {
        aiEnemy->Blast();
        return;
    }
    aiEnemy->StartTimeAttack();
    testPlayerBool = true;
}

void MyEnemyVision::ConeLesson(PlayerControl& hero) {
    heroSeen_ = true;
    // Once per entry: a hero let go inside the cone slides on, instead of being stopped
    // again on the next refresh, and again, until it has crept out.
    if (lessonHeld_ || !hero.gameStart || hero.invincible) return;
    lessonHeld_ = true;
    if (RunDlg* run = RunDlg::instance()) run->ShowTeach(true);
    hero.gameStart = false;
    aiEnemy->PlayAnim(aiEnemy->atkAnimName, true);
}

bool MyEnemyVision::StrikeRay(const glm::vec3& origin, const glm::vec3& dir) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, dir, vision_range, engine::Physics::kDefaultRaycastLayers, hit)) return true;
    if (playerControl->dieBool) return false;
    engine::GameObject* struck = hit.gameObject();
    if (!struck) return true;
    // Reach is measured on the floor: the hit volumes stand above the hero's feet, and a
    // height difference would shrink the reach to a sliver a sliding hero skips over.
    const glm::vec3 heroAt = playerControl->moveObj ? playerControl->moveObj->transform().position() : origin;
    const glm::vec3 at = struck->transform().position();
    return Strike(*struck, glm::length(glm::vec2(at.x - heroAt.x, at.z - heroAt.z)));
}

bool MyEnemyVision::StrikeSwept() {
    PlayerControl& hero = *playerControl;
    const glm::vec3 now = hero.moveObj ? hero.moveObj->transform().position() : transform().position();
    const glm::vec3 from = sweptFrom_;
    // A slide's last step ends it before this refresh, so a slide under way at the last
    // refresh counts too.
    const bool sliding = swept_ && (hero.moveBoolIng || wasSliding_);
    sweptFrom_ = now;
    swept_ = true;
    wasSliding_ = hero.moveBoolIng;
    if (!sliding) return true;
    // Only the path of one slide step; a longer jump is a reset and strikes nothing.
    glm::vec3 path(now.x - from.x, 0.0f, now.z - from.z);
    const float length = glm::length(path);
    if (!(length > 1e-4f) || length > kMaxSweep) return true;
    path /= length;
    const glm::vec3 start(from.x, transform().position().y, from.z);
    engine::Physics::RaycastAll(start, path, length, engine::Physics::kDefaultRaycastLayers, sweptHits_);
    for (const engine::RaycastHit& hit : sweptHits_) {
        if (hero.dieBool) return false;
        if (engine::GameObject* struck = hit.gameObject()) Strike(*struck, 0.0f);
    }
    return !hero.dieBool;
}

bool MyEnemyVision::Strike(engine::GameObject& struck, float distance) {
    PlayerControl& hero = *playerControl;
    if (hero.dieBool) return false;
    if (!struck.CompareTag("AIEnemy")) return true;
    hero.testPlayerBool = true;
    engine::Transform* parent = struck.transform().parent();
    if (AIEnemy* enemy = parent ? parent->gameObject().GetComponent<AIEnemy>() : nullptr) {
        if (distance <= hero.visionDes && enemy->beHitBool) StrikeEnemy(*enemy);
        return true;
    }
    auto* prop = struck.GetComponent<OtherItem>();
    if (!prop) prop = parent ? parent->gameObject().GetComponent<OtherItem>() : nullptr;
    if (!prop || distance > hero.visionDes || !prop->beHitBool) return true;
    // A decided run strikes nothing more: the exit walk may pass an unopened chest.
    if (hero.gameOver) return true;
    if (SoundManager* sm = SoundManager::instance()) sm->Play(Enums::SoundId::PoSui);
    prop->beHitBool = false;
    hero.Attack();
    aiEnemyId = prop->aiEnemyItemInfo.aiEnemyId;
    if (aiEnemyId == Enums::AiEnemyId::Tong || aiEnemyId == Enums::AiEnemyId::banzi) {
        prop->Break();
    } else if (aiEnemyId == Enums::AiEnemyId::XiangZi) {
        hero.moveBoolIng = false;
        hero.gameStart = false;
        prop->XiangZiOpen();
    }
    return true;
}

void MyEnemyVision::StrikeEnemy(AIEnemy& enemy) {
    PlayerControl& hero = *playerControl;
    enemy.beHitBool = false;
    hero.Attack();
    enemy.ReduceBloodVolume(hero.attackNum, true);
    if (hero.skill_6 > 0.0f) hero.DrainOnHit();
}
