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

// The run dialog's time counter: counts the level's limit down in frames (60 make a
// second, whatever the frame rate), shows the seconds left and a radial fill, flashes its
// background, the red screen warning and a tick in the last ten seconds, and when time runs
// out with targets left shows the time-over banner and kills the hero. Lives inside the run
// dialog for the whole game scene; Init restarts it from the full limit.
class RunCountDown : public engine::Behaviour {
public:
    std::vector<std::string> spriteList{"circle", "badge_red"};
    engine::Ref<engine::Image> countDownImg;
    engine::Ref<engine::Text> countDownText;
    float allTime1 = 0.0f;
    float allTime2 = 0.0f;
    float allTime3 = 0.0f;
    int goTime1 = 0;
    float goTime2 = 0.0f;
    bool goTimeBool = false;
    bool changeBool = false;
    int changeTime1 = 20;
    int changeTime2 = 0;
    int bgId = 0;
    engine::Ref<engine::Animation> anim;
    engine::Ref<engine::Animation> timeOverAnim;
    std::vector<std::string> timeSpriteList{"panel_dark", "panel_blue"};
    engine::Ref<engine::Image> timeOverImg;
    engine::Ref<engine::Image> bgImg;  // the background that ChangeBg dresses

    void Init(bool _goTimeBool);
    void PlayAnim(const std::string& animName);
    void ChangeBg();

    // The tick sounds requested since creation.
    int ticks() const { return ticks_; }
    // The clip last asked of `anim`.
    const std::string& lastAnim() const { return lastAnim_; }

    // The counter's widget (background, fill, text, time-over banner) under `parent`.
    static RunCountDown& Build(engine::World& world, engine::Transform* parent);

protected:
    void Update() override;

private:
    void CountDown();
    void Refresh();
    int ticks_ = 0;
    std::string lastAnim_;
};
