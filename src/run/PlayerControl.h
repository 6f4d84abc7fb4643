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
// One class, as the rest of the run reaches it, in a file per role: PlayerControl.cpp (the
// reset and the frame), PlayerControlMove.cpp (swipes, slides, the walk out),
// PlayerControlCombat.cpp (strikes, skills, the win), PlayerControlHealth.cpp (health,
// shield, death, revive), PlayerControlLooks.cpp (model, weapon and trail shown) and
// PlayerControlBuild.cpp (the hero object). The fields public here are those the level
// controller, the run dialog, the screens, the enemies and the bot read or set; the rest
// is the hero's own.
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

    // Where the run stands, for everything that holds still while the hero cannot play.
    bool gameStart = false;
    bool gameOver = false;  // every target down: no further swipe
    bool dieBool = false;
    bool gameResult = false;  // the run is won, as the result screen reads it
    bool stopBool = false;    // paused
    bool invincible = false;  // just revived

    // The body and the anchors that enemies aim at and effects hang on.
    engine::GameObject* moveObj = nullptr;
    engine::GameObject* rayPoint = nullptr;
    engine::GameObject* hitPoint = nullptr;
    engine::GameObject* attackHitPoint = nullptr;
    engine::GameObject* myEnemyVision = nullptr;
    engine::GameObject* bloodLossParent = nullptr;
    game::PathAgent* aiPath = nullptr;  // the walk out after a win

    // Cameras: the run camera, its run pose, and those the screens show and hide.
    engine::Camera* mCamera = nullptr;
    engine::GameObject* uiPlayerCamera = nullptr;
    engine::GameObject* teachCamera = nullptr;
    glm::vec3 startV3{0.0f, 12.7f, -4.3f};
    glm::vec3 startQu{67.0f, 0.0f, 0.0f};

    // The slide.
    bool moveBoolIng = false;
    float moveSpeed = 18.0f;
    float addMoveSpeed = 1.5f;  // gained every frame of a slide
    std::array<glm::vec3, 4> direction{glm::vec3(-1, 0, 0), glm::vec3(1, 0, 0), glm::vec3(0, 0, 1),
                                       glm::vec3(0, 0, -1)};
    int moveDirection = 0;
    glm::vec3 endPoint{0.0f};
    float desObst = 1.0f;                     // stand-off from the obstacle the slide ends at
    engine::GameObject* obstacles = nullptr;  // the pushed obstacle struck by this slide

    // The strike and the in-run skills.
    float attackNum = 135.0f;
    float visionDes = 1.0f;  // striking distance
    bool testPlayerBool = false;
    float ATK_UP = 0.0f;
    bool REWARD_UP = false;
    float DAMAGE_REDUCE = 0.0f;
    bool ATK_HIKE = false;
    float skill_5 = 0.0f;
    float skill_6 = 0.0f;
    float skill_7 = 0.0f;
    float skill_3 = 0.0f;
    float skill_1 = 0.0f;

    // Health and shield.
    float bloodVolume = 0.0f;
    float maxbloodVolume = 300.0f;
    HealthBar enpcHealthBar;
    FillBar DAMAGE_REDUCESlider;
    float otherHp = 0.0f;
    float otherHpMax = 0.0f;

    PlayerControl();

    // Reset, camera and frame (PlayerControl.cpp).
    void Init(bool _ATK_HIKE);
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

    // Swipes and slides (PlayerControlMove.cpp).
    void InputManager();
    // The direction of a movement (0-3), or -1 when its dominant component does not pass
    // the sensitivity (ties recognise nothing).
    int SwipeDirectionOf(glm::vec2 delta) const;
    void RaycastHit();
    void MoveIng();

    // Strikes, skills and the win (PlayerControlCombat.cpp).
    void Attack();
    void CreateItemEfPool();
    void TestGameOver();
    // The damage an enemy with `enemyHp` left takes from a hit worth `amount` (burst takes
    // it all; otherwise the attack bonus applies). The enemy controller applies it.
    float DamageTo(float amount, float enemyHp) const;
    // The heal of one hit while the drain skill is on: ceil(skill_6 x attackNum), capped
    // at the maximum; shows the number and the drain effect. Returns the points added.
    int DrainOnHit();

    // Health, shield, death and revive (PlayerControlHealth.cpp).
    void Recovery();
    void TestTry();
    void Hp();
    void ReduceBloodVolume(float _volume);
    void AddOtherHp(float _value);
    void Die(bool timeOver);
    void BeReborn();
    void InvincibleIng();

    // What is shown (PlayerControlLooks.cpp).
    void ShowPlayerObj();
    void ShowWeapon(int _index);
    void ShowTail();

    // The text of the health number, "x" and the whole health.
    const std::string& hpNumString() const { return hpNumString_; }
    // Which health display shows: 0 the icons (three or less), 1 the number.
    int healthDisplay() const { return showHpTypeId; }
    // The last sound this controller asked for (none before the first).
    std::optional<Enums::SoundId> lastSound() const { return lastSound_; }
    int vibrations() const { return vibrations_; }
    // The swing the last strike played.
    Enums::AnimName swing() const { return attackName; }
    // The animator of the model shown.
    const engine::Animator* animator() const { return playerAnim; }
    // The volume that is on while the hero slides.
    engine::BoxCollider* attackBox() const { return attackHit; }
    // The bubble of a revive's invincibility.
    bool bubbleShown() const;
    // The after-images of the slide.
    GhostEffect* afterImages() const { return ghostEffect; }
    // The win was seen: the walk out follows.
    bool winSeen() const { return resultBool; }
    // The health display's two forms (icons, number) and the icons.
    const std::vector<engine::GameObject*>& healthForms() const { return showHpType; }
    const std::vector<engine::GameObject*>& healthIcons() const { return hpIconList; }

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
    // The walk out after a win, every frame while it goes.
    void WalkOut();
    // Alive, idle and still at the start of the board, the enemies held (a new run and a
    // revive).
    void StandAtStart();
    // The camera at the run pose, the walk out stopped, the trail of the effect in use.
    void TakeRunPose();
    void PlaySound(Enums::SoundId id);
    glm::vec3 HeroPosition() const;
    int LayerMask() const;
    // Where the walk out after a win ends: the level's gate.
    static glm::vec3 ExitPoint();
    // An effect of the effect pool (damage numbers, the swing and the drain), under `parent`.
    static void ShowEffect(int kind, const glm::vec3& position, engine::GameObject* parent, int number,
                           bool addBloodNum);
    static void ShowHideObj(engine::GameObject* obj, bool show);

    // Reading the finger.
    float startMoveSpeed = 18.0f;
    float sensitivity = 1.5f;
    bool inputBool = false;
    float timer = 0.0f;
    float offsetTime = 0.05f;
    float drag_X = 0.0f;
    float drag_Y = 0.0f;
    glm::vec3 touchDeltaPosition{0.0f};
    // Movement of the finger on the screen since it went down, and whether one of its
    // samples already chose a direction: a quick flick that ends before its first sample
    // still counts as a swipe when the finger lifts.
    glm::vec2 flickMove{0.0f};
    bool flickSwiped = false;
    float des = 10.0f;  // floor distance to what the slide ray struck
    glm::quat quStart{1, 0, 0, 0};
    glm::quat quLeft = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    glm::quat quRight = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0));
    glm::quat quDown = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
    engine::BoxCollider* attackHit = nullptr;

    // The walk out.
    float endPointDes = 0.0f;
    int canSearchTime = 0;
    bool resultBool = false;

    // The camera's rest under the hero and its move to the run pose.
    glm::vec3 mcV3{0.0f};
    glm::quat mcQuStart = glm::angleAxis(glm::radians(78.0f), glm::vec3(1, 0, 0));
    engine::GameObject* MCPoint0 = nullptr;
    glm::vec3 mEndV3{0.0f, 8.0f, -5.0f}, mEndQu{66.0f, 0.0f, 0.0f};
    int lv_Id = 1;

    // The strike.
    Enums::AnimName attackName = Enums::AnimName::AiWalk;
    float recoveryTime = 0.06f;  // game seconds of a strike's slow motion

    // Health display and invincibility.
    engine::GameObject* hpPoint2 = nullptr;
    std::vector<engine::GameObject*> showHpType;
    std::vector<engine::GameObject*> hpIconList;
    engine::TextLabel* hpNumText = nullptr;
    int showHpTypeId = 0;
    std::vector<engine::GameObject*> efItemList;
    int invincibleTime = 180;
    int invincibleToTime = 0;
    engine::GameObject* baohuzhao = nullptr;

    // Looks: the models, weapons and trails to show, by id.
    std::vector<engine::GameObject*> playerList;
    std::vector<engine::GameObject*> weaponList;
    std::vector<engine::GameObject*> tailList;
    GhostEffect* ghostEffect = nullptr;
    engine::Animator* playerAnim = nullptr;
    std::vector<engine::TrailRenderer*> trailRendererList;

    std::string hpNumString_;
    std::optional<Enums::SoundId> lastSound_;
    int vibrations_ = 0;
};
