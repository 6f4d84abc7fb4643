// SPDX-License-Identifier: MIT
#include "enemies/EfItem.h"

#include <string>

#include "config/DatasInfo.h"
#include "enemies/EfPool.h"
#include "enemies/HazardLayers.h"
#include "platform/physics/Collider.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "run/PlayerControl.h"
#include "run/RunDlg.h"

namespace {

// The heal number's colours from the tuning record; a fresh green fading to a faint one
// without it.
glm::vec4 HealColor(int index) {
    const DatasInfo* datas = DatasInfo::instance();
    // A list shorter than the index falls back too, so a record with a single colour gives its own
    // start and the built-in end.
    if (datas && index >= 0 && index < static_cast<int>(datas->colorList.size()))
        return datas->colorList[static_cast<size_t>(index)];
    return glm::vec4(0.35f, 1.0f, 0.4f, index == 0 ? 1.0f : 0.2f);
}

}  // namespace

// Clears what an earlier use of the unit left behind. The tweens go first, because an old fade
// still running would call End on the new use.
void EfItem::Init(int _index, int _bloodNum, bool addBloodNum) {
    KillTweens();
    time2 = 0;
    outTimeBool = false;
    bloodNum = _bloodNum;
    time = 0;
    index = _index;
    // yesTime is the lasting setting and goTime the switch of this use, which coins turn off
    // without changing the next one.
    goTime = yesTime;
    collectBool = false;
    coinArrived = nullptr;
    spinSpeed = 0;
    if (engine::TextLabel* label = bloodLossItem.Get(); label && (index == 4 || index == 5)) {
        if (index == 4) {
            startColor = {1, 0, 0, 1};
            endColor = {1, 0, 0, 0.2f};
        } else {
            // An alpha past 1: a white number stays opaque until it goes.
            startColor = {1, 1, 1, 1};
            endColor = {1, 1, 1, 1.2f};
        }
        label->color = startColor;
        label->text = "-" + std::to_string(bloodNum);
        // A heal overrides the colours picked by index above, so 4 and 5 look alike when healing.
        if (addBloodNum) {
            endColor = HealColor(1);
            label->color = HealColor(0);
            label->text = "+" + std::to_string(bloodNum);
        }
        outTimeBool = true;
    }
    // The previous use left the volume off, after a hit or after its frames ran out.
    if (engine::Collider* b = box.Get()) {
        b->SetEnabled(true);
        boxTime2 = 0;
    }
    // Takes the hero's whole current blood at once, without any contact and whatever bloodNum
    // says.
    if (PlayerControl* hero = PlayerControl::instance(); hero && index == 22)
        hero->ReduceBloodVolume(hero->bloodVolume);
}

void EfItem::Init2(double share, std::function<void()> arrived) {
    collectBool = true;
    goTime = false;
    coinShare = share;
    coinArrived = std::move(arrived);
    flySpeed = engine::Random::Range(7.0f, 15.5f);
}

bool EfItem::boxOn() const {
    const engine::Collider* b = box.Get();
    return b && b->enabled();
}

// The lifetime, the volume and the number's hold are counted in updates, not seconds, while the
// coin's flight uses the scaled frame time.
void EfItem::OnUpdate() {
    if (goTime) {
        ++time;
        if (time >= allTime) {
            goTime = false;
            End();
            // The unit is already back in the pool here, so nothing below may touch it.
            return;
        }
    }
    if (boxOn()) {
        ++boxTime2;
        if (boxTime2 >= boxTime1) {
            boxTime2 = 0;
            box->SetEnabled(false);
        }
    }
    if (outTimeBool) {
        ++time2;
        // With time1 at 15 the number holds its start colour for 14 updates, begins to fade on the
        // 15th and ends half a second later, unless its lifetime runs out first.
        if (time2 >= time1) {
            time2 = 0;
            outTimeBool = false;
            if (engine::TextLabel* label = bloodLossItem.Get()) {
                fade_ = engine::ValueTo<glm::vec4>([label] { return label->color; },
                                                   [label](const glm::vec4& c) { label->color = c; }, endColor, 0.5f)
                            .SetTarget(gameObject())
                            .OnComplete([this] { End(); });
            }
        }
    }
    if (spinSpeed != 0) transform().Rotate({0, spinSpeed * engine::Time::unscaledDeltaTime(), 0}, true);
    if (collectBool) {
        const PlayerControl* hero = PlayerControl::instance();
        // Without a hero or its anchor the target is the coin's own position, so it arrives and
        // banks in this same update.
        const glm::vec3 target =
            hero && hero->rayPoint ? hero->rayPoint->transform().position() : transform().position();
        const glm::vec3 from = transform().position();
        const glm::vec3 delta = target - from;
        const float distance = glm::length(delta);
        const float step = flySpeed * engine::Time::deltaTime();
        // Landing on the target when it is within one step prevents overshoot and a division by a
        // zero distance. At speed 10 and a frame of 0.02 s the step is 0.2: from 1.0 away the coin
        // moves to 0.8, from 0.15 it lands.
        transform().SetPosition(distance <= step ? target : from + delta / distance * step);
        if (glm::length(target - transform().position()) < 0.1f) {
            collectBool = false;
            if (RunDlg* hud = RunDlg::instance()) hud->AddTopMoneyNum(coinShare);
            // The callback is moved out before End gives the unit back, and runs last, so it may
            // start new effects without disturbing this one.
            auto arrived = std::move(coinArrived);
            End();
            if (arrived) arrived();
        }
    }
}

void EfItem::OnTriggerEnter(engine::Collider& other) {
    if (!boxOn() || !other.gameObject().CompareTag(game::HazardLayers::kPlayerTag)) return;
    // Switched off before the damage, so one use hurts at most once even if the hero touches the
    // volume again.
    box->SetEnabled(false);
    if (PlayerControl* hero = PlayerControl::instance()) hero->ReduceBloodVolume(static_cast<float>(bloodNum));
}

void EfItem::OnDisable() {
    KillTweens();
    collectBool = false;
    spinSpeed = 0;
}

void EfItem::KillTweens() {
    fade_.Kill();
    for (auto& t : tweens_) t.Kill();
    tweens_.clear();
}

void EfItem::End() {
    KillTweens();
    collectBool = false;
    spinSpeed = 0;
    if (EfPool* pool = EfPool::instance()) pool->Remove(this);
    restore();
}
