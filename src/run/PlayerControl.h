// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/Enums.h"
#include "core/MonoSingleton.h"

namespace engine {
class Animator;
class BoxCollider;
class Camera;
class GameObject;
class TextLabel;
class TrailRenderer;
class Transform;
class World;
}  // namespace engine

class GhostEffect;

namespace game {
class PathAgent;
}

// The hero's controller: reads swipes, slides the hero until the next obstacle or the
// board's edge, strikes through its vision cone, takes damage through its shield, dies
// and revives, and walks out through the exit after a win. It also chooses the hero
// model, weapon and trail that are shown. One per game scene (reached through
// instance()); each run is reset by Init and Recovery.
//
// The class spans PlayerControl.cpp (reset, input, slides, exit walk), PlayerControlCombat.cpp
// (attack, health, shield, death, revive, win) and PlayerControlBuild.cpp (looks and the
// assembly of the hero object).
class PlayerControl : public MonoSingleton<PlayerControl> {
public:
    // The health bar over the hero: whole numbers only, as the widget keeps them.
    struct HealthBar {
        int maxValue = 0;
        int value = 0;
        bool shown = true;
        engine::GameObject* object = nullptr;  // shown and hidden with `shown`
        void SetShown(bool show);
    };
    // An image with a fill amount (the shield bar).
    struct FillBar {
        float fillAmount = 0.0f;
        bool shown = false;
        engine::GameObject* object = nullptr;
        void SetShown(bool show);
        void SetFill(float fill);
    };

    GhostEffect* ghostEffect = nullptr;
    bool invincible = false;
    std::vector<engine::GameObject*> playerList;
    bool gameStart = false;
    bool gameOver = false;
    bool dieBool = false;
    bool gameResult = false;
    engine::Camera* mCamera = nullptr;
    engine::GameObject* uiPlayerCamera = nullptr;
    engine::Camera* uiBGCamera = nullptr;
    engine::GameObject* moveObj = nullptr;
    engine::GameObject* rayPoint = nullptr;
    glm::vec2 firstV2{0.0f}, secondV2{0.0f};
    float drag_X = 0.0f;
    float drag_Y = 0.0f;
    glm::vec3 touchDeltaPosition{0.0f};
    engine::Animator* playerAnim = nullptr;
    bool moveBoolIng = false;
    float moveSpeed = 18.0f;
    float startMoveSpeed = 18.0f;
    float addMoveSpeed = 1.5f;
    std::array<glm::vec3, 4> direction{glm::vec3(-1, 0, 0), glm::vec3(1, 0, 0), glm::vec3(0, 0, 1),
                                       glm::vec3(0, 0, -1)};
    int moveDirection = 0;
    float des = 10.0f;
    glm::vec3 endPoint{0.0f};
    float sensitivity = 1.5f;
    bool inputBool = false;
    float timer = 0.0f;
    float offsetTime = 0.05f;
    // Movement of the finger on the screen since it went down, and whether one of its
    // samples already chose a direction: a quick flick that ends before its first sample
    // still counts as a swipe when the finger lifts.
    glm::vec2 flickMove{0.0f};
    bool flickSwiped = false;
    float desObst = 1.0f;
    glm::quat quStart{1, 0, 0, 0};
    glm::quat quLeft = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    glm::quat quRight = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0));
    glm::quat quDown = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
    engine::GameObject* hitPoint = nullptr;
    float bloodVolume = 0.0f;
    engine::BoxCollider* attackHit = nullptr;
    float attackNum = 135.0f;
    bool attackBool = false;
    engine::GameObject* attackHitPoint = nullptr;
    glm::vec3 mcV3{0.0f};
    glm::quat mcQuStart = glm::angleAxis(glm::radians(78.0f), glm::vec3(1, 0, 0));
    engine::GameObject* mcPoint = nullptr;
    engine::GameObject* MCPoint0 = nullptr;
    bool testPlayerBool = false;
    engine::GameObject* myEnemyVision = nullptr;
    float maxbloodVolume = 300.0f;
    engine::GameObject* hpPoint2 = nullptr;
    float ATK_UP = 0.0f;
    bool REWARD_UP = false;
    float DAMAGE_REDUCE = 0.0f;
    bool ATK_HIKE = false;
    float skill_5 = 0.0f;
    float skill_6 = 0.0f;
    float skill_7 = 0.0f;
    float skill_3 = 0.0f;
    float skill_1 = 0.0f;
    HealthBar enpcHealthBar;
    engine::GameObject* hpImg = nullptr;
    FillBar DAMAGE_REDUCESlider;
    float otherHp = 0.0f;
    float otherHpMax = 0.0f;
    engine::GameObject* bloodLossParent = nullptr;
    std::vector<engine::GameObject*> efItemList;
    engine::GameObject* obstacles = nullptr;  // the pushed obstacle struck by this slide
    glm::vec3 startV3{0.0f, 12.7f, -4.3f};
    glm::vec3 startQu{67.0f, 0.0f, 0.0f};
    glm::vec3 endV3{0.0f, 8.0f, -5.0f}, endQu{66.0f, 0.0f, 0.0f};
    glm::vec3 mEndV3{0.0f, 8.0f, -5.0f}, mEndQu{66.0f, 0.0f, 0.0f};
    bool stopBool = false;
    int lv_Id = 1;
    std::vector<engine::GameObject*> tailList;
    game::PathAgent* aiPath = nullptr;
    float endPointDes = 0.0f;
    int canSearchTime = 0;
    int invincibleTime = 180;
    int invincibleToTime = 0;
    engine::GameObject* baohuzhao = nullptr;
    std::vector<engine::GameObject*> weaponList;
    Enums::AnimName attackName = Enums::AnimName::AiWalk;
    float visionDes = 1.0f;
    engine::GameObject* teachCamera = nullptr;
    std::vector<engine::TrailRenderer*> trailRendererList;
    std::vector<engine::GameObject*> showHpType;
    std::vector<engine::GameObject*> hpIconList;
    engine::TextLabel* hpNumText = nullptr;
    float recoveryTime = 0.06f;
    bool resultBool = false;
    int showHpTypeId = 0;

    PlayerControl();

    // Movement half.
    void Init(bool _ATK_HIKE);
    void ShowPlayerObj();
    void ShowWeapon(int _index);
    void ShowTail();
    void PlayAnim(Enums::AnimName _animName, bool nowPlay);
    void QuMoveObj(const glm::quat& qu);
    void UiPlayerCameraDepth(float _depth);
    // The run pose of the main camera (startV3) for this screen: the whole board in view
    // below the HUD's top band.
    void FrameBoard();
    void mCameraMove(std::function<void()> _act = {}, Enums::CameraState _cameraState = Enums::CameraState::NO);
    void HideEfItemList();
    // The effects still on the hero's damage-number anchor go back to their pool.
    void ReturnBloodLossEffects();
    void CleraTrailRendererList();
    void InputManager();
    // The direction of a movement (0-3), or -1 when its dominant component does not pass
    // the sensitivity (ties recognise nothing).
    int SwipeDirectionOf(glm::vec2 delta) const;
    void RaycastHit();
    void MoveIng();

    // Combat half.
    void Recovery();
    void TestTry();
    void Hp();
    void ReduceBloodVolume(float _volume);
    void AddOtherHp(float _value);
    void Die(bool timeOver);
    void BeReborn();
    void InvincibleIng();
    void Attack();
    void CreateItemEfPool();
    void TestGameOver();
    // The damage an enemy with `enemyHp` left takes from a hit worth `amount` (burst takes
    // it all; otherwise the attack bonus applies). The enemy controller applies it.
    float DamageTo(float amount, float enemyHp) const;
    // The heal of one hit while the drain skill is on: ceil(skill_6 x attackNum), capped
    // at the maximum; shows the number and the drain effect. Returns the points added.
    int DrainOnHit();

    // The text of the health number, "x" and the whole health.
    const std::string& hpNumString() const { return hpNumString_; }
    // The last sound this controller asked for (none before the first).
    std::optional<Enums::SoundId> lastSound() const { return lastSound_; }
    int vibrations() const { return vibrations_; }

    // Builds the hero object: the controller, its moving root with the six models, the
    // weapons and trails, the anchors, the trigger and attack volumes, the health display
    // and the after-images. `mainCamera` may be null.
    static PlayerControl& CreateHero(engine::World& world, engine::Camera* mainCamera = nullptr,
                                     engine::Transform* parent = nullptr);

    // The trail looks (models/heroes/trails.json) as the hero reads them; false with the
    // file and JSON path in `error` when that file is wrong.
    static bool CheckTrails(const std::filesystem::path& assetsDir, std::string& error);

    static constexpr int kHeroCount = 6;
    static constexpr int kWeaponCount = 7;
    static constexpr int kTailCount = 6;
    // The layer of the hero's own volumes; slide rays never stop on it.
    static constexpr int kPlayerLayer = 19;
    // The engine's layer that default ray casts skip.
    static constexpr int kIgnoreRaycastLayer = 2;

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::Routine OutTime();
    engine::Routine RecoveryTimeRoutine();
    engine::Routine OutTime2();
    engine::Routine WinAnim(Enums::AnimName _animName);
    void PlaySound(Enums::SoundId id);
    glm::vec3 HeroPosition() const;
    int LayerMask() const;
    // Where the walk out after a win ends: the level's gate.
    static glm::vec3 ExitPoint();
    // An effect of the effect pool (damage numbers, the swing and the drain), under `parent`.
    static void ShowEffect(int kind, const glm::vec3& position, engine::GameObject* parent, int number,
                           bool addBloodNum);
    void ShowHideObj(engine::GameObject* obj, bool show);

    std::string hpNumString_;
    std::optional<Enums::SoundId> lastSound_;
    int vibrations_ = 0;
};
