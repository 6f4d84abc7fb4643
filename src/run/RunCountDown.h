// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Object.h"
#include "run/LimitCounter.h"

namespace engine {
class Animation;
class Image;
class Text;
class Transform;
class World;
}  // namespace engine

// The run dialog's time counter: counts the level's limit down in frames (60 make a
// second, whatever the frame rate), shows the seconds left and a radial fill, flashes its
// background, the red screen warning and a tick in the last ten seconds, and when time runs
// out with targets left shows the time-over banner and kills the hero. Lives inside the run
// dialog for the whole game scene; Init restarts it from the full limit.
class RunCountDown : public game::LimitCounter {
public:
    float allTime1 = 0.0f;
    float allTime2 = 0.0f;
    float allTime3 = 0.0f;
    int goTime1 = 0;
    float goTime2 = 0.0f;
    bool goTimeBool = false;
    engine::Ref<engine::Animation> timeOverAnim;

    void Init(bool _goTimeBool);

    // The counter's widget (background, fill, text, time-over banner) under `parent`.
    static RunCountDown& Build(engine::World& world, engine::Transform* parent);

private:
    void CountDown() override;
    void Refresh();
};
