// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"
#include "run/LimitCounterParts.h"

namespace engine {
class Animation;
class Image;
class Text;
}  // namespace engine

namespace game {

// What the run's time and move counters share: their widgets, the background that flashes
// while the warning is on, the clip player and the tick count. Each counter counts its own
// limit in CountDown; the flashing runs here after it, every frame the limit may count.
class LimitCounter : public engine::Behaviour {
public:
    std::vector<std::string> spriteList{"circle", "badge_red"};
    engine::Ref<engine::Image> countDownImg;
    engine::Ref<engine::Text> countDownText;
    bool changeBool = false;
    int changeTime1 = 20;
    int changeTime2 = 0;
    int bgId = 0;
    engine::Ref<engine::Animation> anim;
    std::vector<std::string> timeSpriteList{"panel_dark", "panel_blue"};
    engine::Ref<engine::Image> timeOverImg;
    engine::Ref<engine::Image> bgImg;  // the background that ChangeBg dresses

    void PlayAnim(const std::string& animName);
    void ChangeBg();

    // The tick sounds requested since creation.
    int ticks() const { return ticks_; }
    // The clip last asked of `anim`.
    const std::string& lastAnim() const { return lastAnim_; }

protected:
    // Links the shared widgets both counters build (all but the banner's clip, which each
    // counter keeps under its own name).
    void TakeWidgets(const game::LimitCounterParts::Widgets& w);
    void Update() override;
    virtual void CountDown() = 0;
    int ticks_ = 0;

private:
    std::string lastAnim_;
};

}  // namespace game
