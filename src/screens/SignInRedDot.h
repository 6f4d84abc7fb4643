// SPDX-License-Identifier: MIT
#pragma once

#include "platform/scene/Behaviour.h"

namespace engine {
class GameObject;
}

namespace game {

// The red dot on the home screen's sign-in button: shown while today's day of the
// calendar waits to be claimed, so it goes the moment a claim is made and comes back on
// the next day. Lives on the button.
class SignInRedDot : public engine::Behaviour {
public:
    engine::GameObject* dot = nullptr;

    // Puts a dot at the top right of `button` and keeps it in step with the record.
    static SignInRedDot& Attach(engine::GameObject& button);

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Refresh();
};

}  // namespace game
