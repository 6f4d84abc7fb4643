// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/Enums.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace engine {
class Collider;
class GameObject;
class Mesh;
class MeshRenderer;
class Transform;
}  // namespace engine

class AIEnemy;
class PlayerControl;

// A flat fan on the floor probed with rays. An enemy's cone (aiEnemy set) is its danger
// zone and starts its attack when the hero walks in; the hero's cone (playerControl set)
// is its reach and strikes enemies and props; a passive cone (index 2, neither set) only
// notes whether the hero is inside (a grenade's blast). The drawn outline stops where a ray
// meets `obstacle_mask`. Lives with its owner; each enable rebuilds the fan.
class MyEnemyVision : public engine::Behaviour {
public:
    int index = 0;
    AIEnemy* aiEnemy = nullptr;
    engine::Ref<engine::Transform> target;
    float vision_angle = 30.0f;
    float vision_range = 3.0f;
    int obstacle_mask = engine::LayerMask::kAll;
    int precision = 60;
    float refresh_rate = 0.0f;
    engine::MeshRenderer* mesh = nullptr;
    float timer = 0.0f;
    bool testPlayerBool = false;
    PlayerControl* playerControl = nullptr;
    float step_jump = 0.0f;
    bool testBool = false;
    Enums::AiEnemyId aiEnemyId = Enums::AiEnemyId::aiEnemy0;

    // The ray offsets in degrees (0 straight ahead, positive toward -x) of a cone of full
    // angle `angle` cut into `precision` steps. A half-angle that rounds to 0 with a step
    // above the 0.01 floor gives the single straight-ahead ray.
    static std::vector<float> RayAngles(float angle, int precision);
    // The same into `out`, which keeps its storage from one refresh to the next.
    static void RayAngles(float angle, int precision, std::vector<float>& out);
    // The half-angle (rounded half to even) and step the loop above uses.
    static float HalfAngle(float angle);
    static float StepOf(float angle, int precision);

    void Init();
    void Init1();
    // The fan's vertices (origin first), replaced every refresh.
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    int rayCount() const { return static_cast<int>(vertices_.size()) - 1; }
    // Rays the last refresh cast (outline, detection and strike rays together).
    int raysCast() const { return raysCast_; }

    // Puts the hero's cone on its "MyEnemyVision" child and hooks the hero's set-up to it.
    static MyEnemyVision* AttachToHero(PlayerControl& hero);

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Refresh();
    // True when the cone stands as at the last refresh and so do the obstacles in its
    // reach: the outline would come out the same.
    bool OutlineUnchanged(const glm::vec3& origin, const glm::quat& rotation);
    // Bounding spheres (centre, radius) of the colliders tagged `tag` that reach into the
    // range, into `shapes`; false when there are none, so no ray could strike one.
    bool GatherInReach(const glm::vec3& origin, std::string_view tag, std::vector<glm::vec4>& shapes);
    // Whether the ray of the range along `dir` passes through any of those spheres.
    bool RayMeets(const glm::vec3& origin, const glm::vec3& dir, const std::vector<glm::vec4>& shapes) const;
    // A little over the range, so a query finds whatever a ray of that length can strike.
    float ReachRadius() const { return vision_range * 1.01f + 0.05f; }
    // The drawn fan of an enemy's cone from the rim in vertices_; `rebuild` also lays out
    // its colours and triangles.
    void DrawFan(bool rebuild);
    void EnemyRay(const glm::vec3& origin, const glm::vec3& dir);
    // The tutorial's cone lesson: the hero walking in stops play under the hint panel.
    void ConeLesson(PlayerControl& hero);
    // False when the hero is dead: the refresh stops at once.
    bool StrikeRay(const glm::vec3& origin, const glm::vec3& dir);
    // What a slide passed through since the last refresh is struck too: a fast hero may
    // cross an enemy's whole reach within one frame.
    bool StrikeSwept();
    bool Strike(engine::GameObject& struck, float distance);
    void StrikeEnemy(AIEnemy& enemy);

    std::shared_ptr<engine::Mesh> fan_;
    std::shared_ptr<engine::Mesh> spareFan_;  // the fan of the last enable, while switched off
    std::vector<glm::vec3> vertices_;
    // Reused by every refresh, so probing allocates nothing once the fan has its size.
    std::vector<float> angles_;
    std::vector<float> fanAngles_;
    std::vector<glm::vec3> rim_;
    std::vector<engine::RaycastHit> sweptHits_;
    bool swept_ = false;
    bool wasSliding_ = false;
    glm::vec3 sweptFrom_{0.0f};

    struct ObstaclePose {
        std::uint32_t id;
        glm::vec3 center, extents;
        glm::quat rotation;
        bool operator==(const ObstaclePose&) const = default;
    };
    std::vector<engine::Collider*> overlap_;
    // The obstacles within reach of the last refresh, which its outline rays are cast against.
    engine::RayCandidates outlineRays_;
    std::vector<glm::vec4> heroShapes_, targetShapes_;
    std::vector<ObstaclePose> obstacles_, outlineObstacles_;
    bool outlineValid_ = false;
    glm::vec3 outlineOrigin_{0.0f};
    glm::quat outlineRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float outlineRange_ = 0.0f;
    int raysCast_ = 0;
    // The lesson stopped the hero in this cone, and the last refresh still saw it there.
    bool lessonHeld_ = false;
    bool heroSeen_ = false;
};
