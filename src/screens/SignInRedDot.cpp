// SPDX-License-Identifier: MIT
#include "screens/SignInRedDot.h"

#include "config/SignInCalendar.h"
#include "core/AppData.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIBuild.h"
#include "ui/RunScreenKit.h"

namespace game {

SignInRedDot& SignInRedDot::Attach(engine::GameObject& button) {
    engine::Image& badge =
        engine::CreateImage(button.world(), "RedDot", &button.transform(), "badge_red", {34, 34}, {38, 38});
    badge.raycastTarget = false;
    engine::Image& core = engine::CreateImage(button.world(), "Core", &badge.transform(), "circle", {12, 12});
    core.raycastTarget = false;
    SignInRedDot& red = button.AddComponent<SignInRedDot>();
    red.dot = &badge.gameObject();
    red.Refresh();
    return red;
}

void SignInRedDot::OnEnable() { Refresh(); }

// The claim is made in a dialog over the home screen; a look each frame costs a compare.
void SignInRedDot::LateUpdate() { Refresh(); }

void SignInRedDot::Refresh() { SetShown(dot, SignInCalendar::ClaimDue(AppData::instance())); }

}  // namespace game
