// SPDX-License-Identifier: MIT
#include "run/StepsCountDown.h"

#include "platform/anim/Animation.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuild.h"
#include "run/LimitCounterParts.h"
#include "run/ScenesInfo.h"

using Parts = game::LimitCounterParts;

void StepsCountDown::Init(bool /*_goTimeBool*/, bool /*reviveBool*/) {
    str = Parts::English() ? "steps" : "步";
    Parts::HideBanner(timeOverImg.Get(), timeSpriteList);
    bgId = 0;
    allSteps = steps = ScenesInfo::instance() ? static_cast<float>(ScenesInfo::instance()->steps) : 0.0f;
    changeBool = false;
    changeTime2 = 0;
    tickedAt_ = -1.0f;
    ChangeBg();
    if (engine::Text* t = countDownText.Get()) t->SetText(std::to_string(static_cast<int>(allSteps)));
    if (engine::Image* i = countDownImg.Get()) i->SetFillAmount(1.0f);
    // A revive or a new attempt starts calm: the last warning's pulse stops here.
    PlayAnim("Idle");
}

void StepsCountDown::ReduceSteps() {
    steps -= 1.0f;
    if (steps <= 0.0f) {
        PlayAnim("Idle");
        steps = 0.0f;
    }
}

void StepsCountDown::CountDown() {
    const bool targetsRemain = Parts::TargetsRemain();
    if (changeBool) {
        Parts::ShowRedWarning(true);
        // One tick when the warning begins and one per move used in it, never once the board
        // is clear: a tick every frame would drone on through the win.
        if (targetsRemain && steps != tickedAt_) {
            tickedAt_ = steps;
            Parts::Tick();
            ++ticks_;
        }
    }
    if (steps <= 0.0f && targetsRemain) {
        Parts::ShowRedWarning(false);
        steps = 0.0f;
        Parts::ShowBanner(timeOverImg.Get(), stepsOverAnim.Get());
        Parts::KillHero();
        PlayAnim("Idle");
    }
    if (steps <= 5.0f) {
        changeBool = true;
        if (steps == 5.0f) PlayAnim("Big");
    }
    if (engine::Text* t = countDownText.Get())
        t->SetText(steps <= 0.0f ? "0" : std::to_string(static_cast<int>(steps)));
    if (engine::Image* i = countDownImg.Get()) i->SetFillAmount(allSteps > 0.0f ? steps / allSteps : 0.0f);
}

StepsCountDown& StepsCountDown::Build(engine::World& world, engine::Transform* parent) {
    engine::GameObject& root = engine::CreateUIObject(world, "StepsCountDown", parent, {120, 120});
    const Parts::Widgets w = Parts::Build(world, root, "icon_steps", "Moves_Over");
    auto& c = root.AddComponent<StepsCountDown>();
    c.TakeWidgets(w);
    c.stepsOverAnim = engine::Ref<engine::Animation>(w.bannerAnim);
    return c;
}
