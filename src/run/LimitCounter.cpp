// SPDX-License-Identifier: MIT
#include "run/LimitCounter.h"

#include "platform/anim/Animation.h"
#include "run/LimitCounterParts.h"

using Parts = game::LimitCounterParts;

void LimitCounter::PlayAnim(const std::string& animName) {
    lastAnim_ = animName;
    if (engine::Animation* a = anim.Get(); a && a->HasClip(animName)) a->Play(animName);
}

void LimitCounter::ChangeBg() { Parts::SetSprite(bgImg.Get(), spriteList, bgId); }

void LimitCounter::Update() {
    if (!Parts::MayCount()) return;
    CountDown();
    if (Parts::TargetsRemain() && changeBool && ++changeTime2 >= changeTime1) {
        changeTime2 = 0;
        bgId = 1 - bgId;
        ChangeBg();
    }
}
