// SPDX-License-Identifier: MIT
#include "run/LimitCounter.h"

#include "platform/anim/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/LimitCounterParts.h"

namespace game {

using Parts = LimitCounterParts;

void LimitCounter::PlayAnim(const std::string& animName) {
    lastAnim_ = animName;
    // A clip the dial lacks is logged once by the animation itself.
    if (engine::Animation* a = anim.Get()) a->Play(animName);
}

// A missing image, or a `bgId` outside `spriteList`, leaves the background as it is.
void LimitCounter::ChangeBg() { Parts::SetSprite(bgImg.Get(), spriteList, bgId); }

void LimitCounter::Update() {
    if (!Parts::MayCount()) return;
    CountDown();
    // CountDown has already run, so a warning it switches on counts from this same frame. The
    // frame count moves only while the warning is on and targets remain: with 20, the background
    // changes on every twentieth such frame.
    if (Parts::TargetsRemain() && changeBool && ++changeTime2 >= changeTime1) {
        changeTime2 = 0;
        bgId = 1 - bgId;
        ChangeBg();
    }
}

void LimitCounter::TakeWidgets(const game::LimitCounterParts::Widgets& w) {
    bgImg = engine::Ref<engine::Image>(w.bg);
    countDownImg = engine::Ref<engine::Image>(w.fill);
    countDownText = engine::Ref<engine::Text>(w.text);
    anim = engine::Ref<engine::Animation>(w.anim);
    timeOverImg = engine::Ref<engine::Image>(w.banner);
}

}  // namespace game
