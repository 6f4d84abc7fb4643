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

// The run dialog's move counter: shows the moves left and a radial fill, flashes and warns
// in the last five, and when the moves are out with targets left shows the limit banner and
// kills the hero. The tick sounds once on entering the warning and once per move used in
// it, and falls silent once no target remains. Lives inside the run dialog for the whole
// game scene; Init restarts it from the full limit.
class StepsCountDown : public game::LimitCounter {
public:
    float allSteps = 0.0f;
    float steps = 0.0f;
    engine::Ref<engine::Animation> stepsOverAnim;
    std::string str = "步";

    void Init(bool _goTimeBool, bool reviveBool);
    void ReduceSteps();

    static StepsCountDown& Build(engine::World& world, engine::Transform* parent);

private:
    void CountDown() override;
    float tickedAt_ = -1.0f;  // the move count of the last tick; -1: none in this warning
};
