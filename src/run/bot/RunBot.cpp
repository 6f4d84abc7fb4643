// SPDX-License-Identifier: MIT
#include "run/bot/RunBot.h"

#include <cmath>
#include <string>

#include "enemies/AIEnemy.h"
#include "enemies/EnemyPool.h"
#include "enemies/ItemObs.h"
#include "enemies/ItemObsPool.h"
#include "enemies/MyEnemyVision.h"
#include "enemies/OtherItem.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/time/Random.h"
#include "run/ChooseItem.h"
#include "run/DatasInfo.h"
#include "run/HeroHooks.h"
#include "run/PlayerControl.h"
#include "run/RunDlg.h"

namespace {

constexpr float kBoundaryStandOff = 0.75f;
constexpr float kMinSlide = 1.0f;
// Frames an injected swipe takes to reach the hero, and the seconds of a typical slide
// before it meets its target.
constexpr int kSwipeFrames = 4;
constexpr float kSlideLead = 0.15f;

engine::SwipeDirection Swipe(int dir) {
    switch (dir) {
        case 0: return engine::SwipeDirection::Left;
        case 1: return engine::SwipeDirection::Right;
        case 2: return engine::SwipeDirection::Up;
        default: return engine::SwipeDirection::Down;
    }
}

// How far a walking enemy gets in `seconds` along its leg: the hero meets it there, not
// where it stands while the bot reads the board.
glm::vec3 Walked(const AIEnemy* enemy, float seconds) {
    if (!enemy || !enemy->moveBoolIng || enemy->attackBool || enemy->jumpIng || seconds <= 0.0f) return glm::vec3(0.0f);
    if (EnemyPool* pool = EnemyPool::instance(); pool && !pool->aiMoveBool) return glm::vec3(0.0f);
    glm::vec3 left = enemy->endPoint - enemy->transform().position();
    left.y = 0.0f;
    const float length = glm::length(left);
    if (!(length > 1e-3f)) return glm::vec3(0.0f);
    return left / length * std::min(length, enemy->enemyPropItem.moveSpeed * seconds);
}

}  // namespace

std::optional<glm::vec3> RunBot::RayStop(const glm::vec3& from, int dir, float rayHeight) {
    const glm::vec3 d = game::SlidePlanner::Direction(dir);
    const int mask = DatasInfo::instance() ? DatasInfo::instance()->layerMask : DatasInfo::kRayLayers;
    engine::RaycastHit hit;
    const glm::vec3 origin(from.x, rayHeight, from.z);
    if (!engine::Physics::Raycast(origin, d, 100.0f, mask, hit)) return std::nullopt;
    if (glm::length(glm::vec3(hit.point.x, 0, hit.point.z) - glm::vec3(from.x, 0, from.z)) < kMinSlide)
        return std::nullopt;
    engine::GameObject* other = hit.gameObject();
    if (!other) return std::nullopt;
    glm::vec3 at;
    float standOff = 0.0f;
    if (other->CompareTag("Obstacle")) {
        at = hit.point;
        standOff = 1.0f;
        auto& hooks = game::HeroHooks::instance();
        if (hooks.obstacleStandOff)
            if (std::optional<float> s = hooks.obstacleStandOff(*other)) standOff = *s;
    } else if (other->CompareTag("Boundary")) {
        at = other->transform().position();
        standOff = kBoundaryStandOff;
    } else {
        return std::nullopt;
    }
    glm::vec3 end(from.x, 0.0f, from.z);
    if (d.x != 0.0f)
        end.x = at.x - d.x * standOff;
    else
        end.z = at.z - d.z * standOff;
    if (glm::length(end - glm::vec3(from.x, 0, from.z)) < 0.05f) return std::nullopt;
    return end;
}

game::SlidePlanner RunBot::ReadBoard(float lead) {
    game::SlidePlanner plan;
    if (PlayerControl* hero = PlayerControl::instance()) plan.reach = std::max(hero->visionDes, 0.5f);
    if (EnemyPool* pool = EnemyPool::instance())
        for (auto& ref : pool->itemList) {
            Pooled_BehaviorUnit* unit = ref.Get();
            if (!unit || !unit->gameObject().activeInHierarchy()) continue;
            if (auto* prop = dynamic_cast<OtherItem*>(unit);
                prop && prop->aiEnemyItemInfo.aiEnemyId == Enums::AiEnemyId::XiangZi)
                continue;
            auto* enemy = dynamic_cast<AIEnemy*>(unit);
            plan.targets.push_back(unit->transform().position() + Walked(enemy, lead));
            // An enemy sees through its cone while the cone is out; it looks the way the cone does.
            MyEnemyVision* cone = enemy ? enemy->myEnemyVision : nullptr;
            if (cone && cone->gameObject().activeInHierarchy()) {
                game::SlidePlanner::Watcher w;
                w.position = cone->transform().position() + Walked(enemy, lead);
                w.facing = cone->transform().rotation() * glm::vec3(0, 0, 1);
                w.range = cone->vision_range;
                w.halfAngle = 0.5f * cone->vision_angle;
                w.target = static_cast<int>(plan.targets.size()) - 1;
                plan.watchers.push_back(w);
            }
        }
    if (ItemObsPool* pool = ItemObsPool::instance())
        for (auto& ref : pool->itemList) {
            ItemObs* piece = ref.Get();
            if (!piece || !piece->gameObject().activeInHierarchy()) continue;
            const glm::vec3 p = piece->transform().position();
            switch (piece->itemObsType) {
                case Enums::ItemObsType::ItemObs2: plan.plates.push_back({p, piece->moveDirection}); break;
                case Enums::ItemObsType::ItemObs1: plan.dangers.push_back({p, p, 0.9f}); break;
                default: {
                    engine::Transform* end = piece->itemObs0.endObj.Get();
                    plan.dangers.push_back({piece->item0Start == glm::vec3(0.0f) ? p : piece->item0Start,
                                            end ? end->position() : piece->item0End, 1.15f});
                    break;
                }
            }
        }
    return plan;
}

bool RunBot::TakeSkillChoice() {
    RunDlg* dlg = RunDlg::instance();
    if (!dlg || !dlg->chooseItem || !dlg->chooseItem->activeInHierarchy()) {
        choiceWait_ = framesBetweenSwipes;
        return false;
    }
    // Read the cards a moment, as a player would, then take the free one or leave.
    if (--choiceWait_ > 0) return true;
    choiceWait_ = framesBetweenSwipes * 4;
    auto& input = world().Service<engine::InputSystem>();
    if (!input.idle()) return true;
    bool free = false;
    for (ChooseItem* card : dlg->chooseItemList)
        free = free || (card && card->getBtn1 && card->getBtn1->activeInHierarchy());
    if (free) {
        engine::LogDebug("bot: takes a free skill card");
        input.Tap("GetBtn1");
    } else if (dlg->btnStartObj && dlg->btnStartObj->activeInHierarchy()) {
        engine::LogDebug("bot: leaves the skill choice");
        input.Tap("BtnStart");
    }
    return true;
}

void RunBot::Update() {
    if (TakeSkillChoice()) return;
    PlayerControl* hero = PlayerControl::instance();
    // Fallen: take the revive offered for watching a video, once per fall, as a player would.
    if (hero && hero->dieBool) {
        auto& input = world().Service<engine::InputSystem>();
        if (!reviveAsked_ && input.idle() && --reviveWait_ <= 0) {
            reviveWait_ = framesBetweenSwipes * 4;
            reviveAsked_ = input.Tap("ReviveBtn");
            if (reviveAsked_) engine::LogDebug("bot: watches the video to revive");
        }
        return;
    }
    reviveAsked_ = false;
    reviveWait_ = framesBetweenSwipes * 4;
    if (!hero || !hero->gameStart || hero->gameOver || hero->dieBool || hero->stopBool || hero->moveBoolIng ||
        !hero->moveObj) {
        wait_ = framesBetweenSwipes;
        return;
    }
    auto& input = world().Service<engine::InputSystem>();
    if (!input.idle() || --wait_ > 0) return;
    wait_ = framesBetweenSwipes;

    const glm::vec3 at = hero->moveObj->transform().position();
    const float rayHeight = hero->rayPoint ? hero->rayPoint->transform().position().y : at.y + 0.5f;
    // The swipe lands a few frames from now and the slide itself takes a moment.
    const float lead = static_cast<float>(kSwipeFrames) / 60.0f + kSlideLead;
    const game::SlidePlanner plan = ReadBoard(lead);
    auto stop = [rayHeight](const glm::vec3& from, int dir) { return RayStop(from, dir, rayHeight); };
    int move = plan.NextMove(at, stop).value_or(-1);
    // The same swipe from the same spot with nothing struck: the board is not what the plan
    // thinks (a walking enemy, a missed strike). Shake it up with another swipe.
    const bool same = move >= 0 && move == lastMove_ && glm::distance(at, lastAt_) < 0.2f &&
                      static_cast<int>(plan.targets.size()) == lastTargets_;
    stall_ = same ? stall_ + 1 : 0;
    lastAt_ = at;
    lastTargets_ = static_cast<int>(plan.targets.size());
    if (stall_ >= 2) {
        stall_ = 0;
        move = -1;
    }
    if (move < 0) {
        // Nothing plans out (a target the rules cannot see): any swipe that moves.
        const int first = engine::Random::Range(0, 4);
        for (int k = 0; k < 4 && move < 0; ++k)
            if (stop(at, (first + k) % 4)) move = (first + k) % 4;
    }
    if (move < 0) return;
    // One line per swipe at debug level (--log-level debug), to follow a run that stalls.
    std::string line =
        "bot: at " + std::to_string(at.x) + "," + std::to_string(at.z) + " swipe " + std::to_string(move) + ", targets";
    for (const glm::vec3& t : plan.targets) line += " " + std::to_string(t.x) + "," + std::to_string(t.z);
    engine::LogDebug(line);
    lastMove_ = move;
    input.Swipe(Swipe(move));
    ++swipes_;
}
