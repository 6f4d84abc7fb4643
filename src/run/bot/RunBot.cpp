// SPDX-License-Identifier: MIT
#include "run/bot/RunBot.h"

#include <cmath>
#include <string>

#include "config/DatasInfo.h"
#include "core/AppData.h"
#include "core/GameReport.h"
#include "enemies/AIEnemy.h"
#include "enemies/AiBullet.h"
#include "enemies/AiBulletPool.h"
#include "enemies/EnemyPool.h"
#include "enemies/ItemObs.h"
#include "enemies/ItemObsPool.h"
#include "enemies/MyEnemyVision.h"
#include "enemies/ObstaclesBox.h"
#include "enemies/OtherItem.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/Settings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/time/Random.h"
#include "run/ChooseItem.h"
#include "run/PlayerControl.h"
#include "run/RunDlg.h"
#include "run/ScenesInfo.h"
#include "ui/UIManager.h"

namespace {

// The result dialog on screen, found by its name as a player reads the screen.
const BaseDlg* ShownResult() {
    if (const UIManager* ui = UIManager::instance())
        for (const auto& ref : ui->showDlgs)
            if (const BaseDlg* d = ref.Get(); d && d->ClassName() == "ResultDlg" && d->gameObject().activeInHierarchy())
                return d;
    return nullptr;
}

constexpr float kBoundaryStandOff = 0.75f;
constexpr float kMinSlide = 1.0f;
// Frames an injected swipe takes to reach the hero, and the seconds of a typical slide
// before it meets its target.
constexpr int kSwipeFrames = 4;
// Frames the bot waits for a safe swipe before it takes the least risky one.
constexpr int kMaxUnsafeWait = 90;
// Frames a finished run stays on its result before a headless bot run quits.
constexpr int kDoneFrames = 120;

engine::SwipeDirection Swipe(int dir) {
    switch (dir) {
        case 0: return engine::SwipeDirection::Left;
        case 1: return engine::SwipeDirection::Right;
        case 2: return engine::SwipeDirection::Up;
        default: return engine::SwipeDirection::Down;
    }
}

}  // namespace

std::optional<glm::vec3> RunBot::RayStop(const glm::vec3& from, int dir, float rayHeight) {
    const glm::vec3 d = game::SlidePlanner::Direction(dir);
    const int mask = DatasInfo::Current().layerMask;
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
        if (const ObstaclesBox* box = other->GetComponent<ObstaclesBox>()) standOff = box->desObst;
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

game::SlidePlanner RunBot::ReadBoard() {
    game::SlidePlanner plan;
    if (PlayerControl* hero = PlayerControl::instance()) plan.reach = std::max(hero->visionDes, 0.5f);
    const EnemyPool* enemies = EnemyPool::instance();
    const bool walking = !enemies || enemies->aiMoveBool;
    // The cone lesson's cones only stop play for a hint: walking in is the lesson.
    const bool harmlessCones = AppData::instance().teaching == 2;
    if (enemies)
        for (const auto& ref : enemies->itemList) {
            Pooled_BehaviorUnit* unit = ref.Get();
            if (!unit || !unit->gameObject().activeInHierarchy()) continue;
            if (auto* prop = dynamic_cast<OtherItem*>(unit);
                prop && prop->aiEnemyItemInfo.aiEnemyId == Enums::AiEnemyId::XiangZi)
                continue;
            auto* enemy = dynamic_cast<AIEnemy*>(unit);
            if (enemy && enemy->dieBool) continue;
            glm::vec3 at = unit->transform().position();
            // A struck enemy in the air is met where it lands.
            if (enemy && enemy->jumpIng && enemy->aiEndPoint) at = enemy->aiEndPoint->transform().position();
            at.y = 0.0f;
            plan.targets.push_back(at);
            if (!enemy || enemy->jumpIng || enemy->jumpEndStop || harmlessCones) continue;
            // Its sight: the cone as it looks now, or the way it turns to next.
            MyEnemyVision* cone = enemy->myEnemyVision;
            const bool coneOut = cone && cone->gameObject().activeInHierarchy();
            game::SlidePlanner::Watcher w;
            w.position = at;
            w.facing = coneOut ? cone->transform().rotation() * glm::vec3(0, 0, 1) : enemy->endQu * glm::vec3(0, 0, 1);
            w.range = cone ? cone->vision_range : 1.2f;
            w.halfAngle = 0.5f * (cone ? cone->vision_angle : 35.0f);
            w.target = static_cast<int>(plan.targets.size()) - 1;
            w.fatal = enemy->kind() == Enums::AiEnemyId::aiEnemy16;
            if (walking && !enemy->attackBool && enemy->enemyPropItem.moveSpeed > 0.0f) {
                glm::vec3 leg = enemy->endPoint - at;
                leg.y = 0.0f;
                const float length = glm::length(leg);
                if (length > 1e-3f) {
                    w.velocity = leg / length * enemy->enemyPropItem.moveSpeed;
                    w.walkFor = length / enemy->enemyPropItem.moveSpeed;
                    if (!coneOut) w.facing = leg / length;
                }
            }
            plan.watchers.push_back(w);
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
    // Shots in flight hurt where they land: a straight shot at the spot it was aimed at,
    // a shell on its warning marker, a grenade where it lies.
    if (AiBulletPool* pool = AiBulletPool::instance())
        for (auto& ref : pool->itemList) {
            AiBullet* shot = ref.Get();
            if (!shot || !shot->gameObject().activeInHierarchy()) continue;
            const glm::vec3 p = shot->transform().position();
            game::SlidePlanner::Danger d;
            d.fatal = false;
            if (AiBullet::IsStraight(shot->index)) {
                if (!shot->moveBool || shot->index == 0) continue;
                d = {shot->endV3, shot->endV3, 0.8f, false};
            } else if (shot->index == 3) {
                d = {p, p, 1.6f, false};
            } else {
                d = {shot->endPoint, shot->endPoint, 1.3f, false};
            }
            d.a.y = d.b.y = 0.0f;
            plan.shots.push_back(d);
        }
    return plan;
}

std::uint64_t RunBot::SeedOf(std::uint64_t first, int n) {
    if (n <= 1) return first;
    // A splitmix step per attempt: far-apart seeds that a report can name.
    std::uint64_t z = first + 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(n - 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return (z ^ (z >> 31)) & 0xFFFFFFFFull;
}

nlohmann::ordered_json RunBot::Report() const {
    nlohmann::ordered_json out;
    out["attempt"] = attempt_;
    out["maxAttempts"] = maxAttempts;
    out["seed"] = seed_;
    out["firstSeed"] = firstSeed_;
    out["swipes"] = swipes_;
    return out;
}

void RunBot::Start() {
    const auto& settings = engine::Settings::Get();
    maxAttempts = std::max(1, settings.GetInt("bot.maxAttempts", maxAttempts));
    idleAttempts_ = std::max(0, settings.GetInt("bot.idleAttempts", 0));
    firstSeed_ = seed_ = engine::Random::seed();
    reportHandle_ = game::GameReport::Register("bot", [this] { return Report(); });
}

void RunBot::OnDestroy() {
    if (reportHandle_ >= 0) game::GameReport::Unregister(reportHandle_);
    reportHandle_ = -1;
}

void RunBot::QuitWhenDone(bool done) {
    if (!done) {
        doneFrames_ = 0;
        return;
    }
    // Let the result settle (the save records a win) before the application quits.
    if (++doneFrames_ == kDoneFrames && engine::Settings::Get().GetBool("bot.quitWhenDone")) {
        engine::LogInfo("bot: done after " + std::to_string(attempt_) + " attempt(s)");
        world().Quit();
    }
}

bool RunBot::RetryLostAttempt() {
    const ScenesInfo* scenes = ScenesInfo::instance();
    const BaseDlg* result = ShownResult();
    const bool won = scenes && scenes->outcome() == ScenesInfo::Outcome::won;
    QuitWhenDone(result && (won || attempt_ >= maxAttempts));
    if (!result || won) {
        retryWait_ = framesBetweenSwipes * 6;
        return result != nullptr;
    }
    if (attempt_ >= maxAttempts || --retryWait_ > 0) return true;
    auto& input = world().Service<engine::InputSystem>();
    if (!input.idle()) return true;
    ++attempt_;
    seed_ = SeedOf(firstSeed_, attempt_);
    engine::LogInfo("bot: attempt " + std::to_string(attempt_) + " with seed " + std::to_string(seed_));
    engine::Random::InitState(seed_);
    input.Tap("AgainBtn");
    retryWait_ = framesBetweenSwipes * 6;
    return true;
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

void RunBot::LogHit() {
    PlayerControl* hero = PlayerControl::instance();
    const float hp = hero ? hero->bloodVolume : 0.0f;
    if (hero && hp < lastHp_ && hero->moveObj) {
        const glm::vec3 p = hero->moveObj->transform().position();
        engine::LogDebug("bot: hero hit at " + std::to_string(p.x) + "," + std::to_string(p.z) + ", health " +
                         std::to_string(hp) + (hero->moveBoolIng ? " while sliding" : " while standing"));
    }
    lastHp_ = hp;
}

void RunBot::Update() {
    LogHit();
    if (career) {
        if (ShownResult()) return;
    } else if (RetryLostAttempt()) {
        return;
    }
    // An attempt left alone (bot.idleAttempts, for tests of the retry): it runs out, the
    // revive offer lapses, and the failed result follows.
    if (attempt_ <= idleAttempts_) return;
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
        unsafeFrames_ = 0;
        return;
    }
    auto& input = world().Service<engine::InputSystem>();
    if (!input.idle()) return;

    const glm::vec3 at = hero->moveObj->transform().position();
    const float rayHeight = hero->rayPoint ? hero->rayPoint->transform().position().y : at.y + 0.5f;
    game::SlidePlanner plan = ReadBoard();
    // The swipe lands a few frames from now; the hero then stands a breath before the next.
    plan.startSeconds = static_cast<float>(kSwipeFrames) / 60.0f;
    plan.standSeconds = static_cast<float>(framesBetweenSwipes + kSwipeFrames) / 60.0f + 0.1f;
    // Standing where a shot lands or an enemy is about to look: no breath.
    const bool threatened = plan.Exposed(at, plan.startSeconds + 0.1f) || plan.UnderFire(at);
    if (--wait_ > 0 && !threatened) return;
    wait_ = framesBetweenSwipes;

    if (glm::distance(at, lastAt_) > 0.2f || static_cast<int>(plan.targets.size()) != lastTargets_) banned_ = -1;
    auto stop = [rayHeight](const glm::vec3& from, int dir) { return RayStop(from, dir, rayHeight); };
    game::SlidePlanner::Choice choice = plan.Choose(at, stop, banned_);
    // Only the banned swipe moves the hero (a pocket whose one way out turns it back): swipe
    // it again, as a player would, so a move-limited level runs out instead of standing still.
    if (choice.move < 0 && banned_ >= 0) choice = plan.Choose(at, stop);
    if (choice.move < 0) return;
    if (choice.risk != game::SlidePlanner::Risk::none || choice.idle()) {
        // Every swipe costs something now: wait for the enemies to walk on, unless standing
        // here costs more or the wait has gone on too long.
        unsafeFrames_ += 3;
        // A swipe that strikes nothing is worth no move either: the enemies walk on meanwhile.
        // Moves are what a move-limited level counts, not time: there the bot waits longer.
        const ScenesInfo* scenes = ScenesInfo::instance();
        const int patience = scenes && scenes->gameType == Enums::GameType::steps ? kMaxUnsafeWait * 6 : kMaxUnsafeWait;
        const bool forced = threatened || unsafeFrames_ > patience;
        const bool desperate = unsafeFrames_ > 4 * patience;
        if (!forced || (choice.risk == game::SlidePlanner::Risk::fatal && !desperate)) {
            wait_ = 3;
            return;
        }
    }
    unsafeFrames_ = 0;
    const int move = choice.move;
    // The same swipe from the same spot with nothing struck: the board is not what the plan
    // thinks (a walking enemy, a missed strike). Leave that swipe out next time.
    const bool same =
        move == lastMove_ && glm::distance(at, lastAt_) < 0.2f && static_cast<int>(plan.targets.size()) == lastTargets_;
    if (same) banned_ = move;
    lastAt_ = at;
    lastTargets_ = static_cast<int>(plan.targets.size());
    // One line per swipe at debug level (--log-level debug), to follow a run that stalls.
    std::string line = "bot: at " + std::to_string(at.x) + "," + std::to_string(at.z) + " swipe " +
                       std::to_string(move) + (choice.complete ? " (plan)" : " (partial)") + ", targets";
    for (const glm::vec3& t : plan.targets) line += " " + std::to_string(t.x) + "," + std::to_string(t.z);
    engine::LogDebug(line);
    lastMove_ = move;
    input.Swipe(Swipe(move));
    ++swipes_;
}
