// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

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
class StepsCountDown : public engine::Behaviour {
public:
    std::vector<std::string> spriteList{"circle", "badge_red"};
    engine::Ref<engine::Image> countDownImg;
    engine::Ref<engine::Text> countDownText;
    float allSteps = 0.0f;
    float steps = 0.0f;
    bool changeBool = false;
    int changeTime1 = 20;
    int changeTime2 = 0;
    int bgId = 0;
    engine::Ref<engine::Animation> anim;
    engine::Ref<engine::Animation> stepsOverAnim;
    std::string str = "步";
    std::vector<std::string> timeSpriteList{"panel_dark", "panel_blue"};
    engine::Ref<engine::Image> timeOverImg;
    engine::Ref<engine::Image> bgImg;

    void Init(bool _goTimeBool, bool reviveBool);
    void ReduceSteps();
    void PlayAnim(const std::string& animName);
    void ChangeBg();

    int ticks() const { return ticks_; }
    const std::string& lastAnim() const { return lastAnim_; }

    static StepsCountDown& Build(engine::World& world, engine::Transform* parent);

protected:
    void Update() override;

private:
    void CountDown();
    float tickedAt_ = -1.0f;  // the move count of the last tick; -1: none in this warning
    int ticks_ = 0;
    std::string lastAnim_;
};
