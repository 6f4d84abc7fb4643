// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "core/Pooled_BehaviorUnit.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tween.h"

namespace engine {
class Collider;
class TextLabel;
}  // namespace engine

// The unit of every short-lived visual of a run: bursts, markers, explosions, coins and the
// floating damage and heal numbers. It returns itself to the effect pool when its lifetime
// is up or its number has faded; an explosion's volume hurts the hero once in its first
// frames. A coin that is collected flies to the hero and banks its share. Lives as long
// as its pool; one use lasts from Init to its return.
class EfItem : public Pooled_BehaviorUnit {
public:
    bool yesTime = true;  // return after `allTime` frames
    int allTime = 150;
    bool goTime = true;
    int time = 0;
    int index = 0;
    engine::Ref<engine::TextLabel> bloodLossItem;  // the floating number, on number effects
    glm::vec4 startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0.4f};
    engine::Ref<engine::Collider> box;  // the harmful volume, on explosions
    int boxTime1 = 10, boxTime2 = 0;
    int bloodNum = 0;
    bool outTimeBool = false;
    int time1 = 15, time2 = 0;

    // Coins: a collected coin flies at the hero's aim anchor and banks `coinShare`.
    bool collectBool = false;
    float flySpeed = 10.0f;
    double coinShare = 0;
    std::function<void()> coinArrived;
    float spinSpeed = 0;  // degrees per unscaled second about the vertical axis

    void Init(int _index, int _bloodNum, bool addBloodNum);
    // Makes a burst coin a collected one (its lifetime no longer runs, so it always banks).
    void Init2(double share, std::function<void()> arrived);
    // Leaves the pool's list and goes back to the pool.
    void End();

    bool boxOn() const;
    engine::Tween& fade() { return fade_; }
    std::vector<engine::Tween>& tweens() { return tweens_; }

protected:
    // Back in the pool by any road (an owner's RestoreAll too): a fade or flight still
    // running must not end the unit's next use.
    void OnDisable() override;
    void OnUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void KillTweens();
    engine::Tween fade_;
    std::vector<engine::Tween> tweens_;  // the coin's ring move and scale
};
