// SPDX-License-Identifier: MIT
#include "run/RunCountDown.h"

#include <cmath>

#include "platform/anim/Animation.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuild.h"
#include "run/LimitCounterParts.h"
#include "run/ScenesInfo.h"

using Parts = game::LimitCounterParts;

// Counts a level's limit down one frame per CountDown call and shows the rest as seconds and a
// fill. Init loads the limit, or 0 without scene info, and clears both frame counters: goTime1
// runs to 60 and takes a second off allTime2, while goTime2 keeps the total for the fill.
// goTimeBool gates the counting, not the redraw.
void RunCountDown::Init(bool _goTimeBool) {
    Parts::HideBanner(timeOverImg.Get(), timeSpriteList);
    bgId = 0;
    const float limit = ScenesInfo::instance() ? static_cast<float>(ScenesInfo::instance()->allTime) : 0.0f;
    allTime1 = allTime2 = limit;
    goTime1 = 0;
    goTime2 = 0.0f;
    changeBool = false;
    allTime3 = limit * 60.0f;
    changeTime2 = 0;
    ChangeBg();
    Refresh();
    goTimeBool = _goTimeBool;
    // A revive or a new attempt starts calm: the last warning's pulse stops here.
    PlayAnim("Idle");
}

void RunCountDown::CountDown() {
    if (goTimeBool) {
        goTime1 += 1;
        goTime2 += 1.0f;
        if (goTime1 >= 60) {
            // changeBool is set further down, after this check, so the first tick comes as 10
            // turns to 9.
            if (changeBool) {
                Parts::ShowRedWarning(true);
                Parts::Tick();
                ++ticks_;
            }
            goTime1 = 0;
            allTime2 -= 1.0f;
        }
        // Zero ends the run only while targets remain.
        if (allTime2 <= 0.0f && Parts::TargetsRemain()) {
            Parts::ShowRedWarning(false);
            goTimeBool = false;
            allTime2 = 0.0f;
            Parts::ShowBanner(timeOverImg.Get(), timeOverAnim.Get());
            Parts::KillHero();
            PlayAnim("Idle");
        }
        if (allTime2 <= 10.0f) {
            changeBool = true;
            // A whole limit falls in exact steps of 1, so the equality is met.
            if (allTime2 == 10.0f) PlayAnim("Big");
        }
    }
    Refresh();
}

void RunCountDown::Refresh() {
    if (engine::Text* t = countDownText.Get()) t->SetText(std::to_string(static_cast<int>(allTime2)) + "s");
    // A limit of 30 gives 1800 frames; after 450 the fill is 0.75. A zero limit shows full and
    // avoids the division.
    if (engine::Image* i = countDownImg.Get()) i->SetFillAmount(allTime3 > 0.0f ? 1.0f - goTime2 / allTime3 : 1.0f);
}

RunCountDown& RunCountDown::Build(engine::World& world, engine::Transform* parent) {
    engine::GameObject& root = engine::CreateUIObject(world, "RunCountDown", parent, {120, 120});
    const Parts::Widgets w = Parts::Build(world, root, "icon_clock", "Time_Over");
    auto& c = root.AddComponent<RunCountDown>();
    c.TakeWidgets(w);
    c.timeOverAnim = engine::Ref<engine::Animation>(w.bannerAnim);
    return c;
}
