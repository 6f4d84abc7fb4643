// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include "platform/scene/Behaviour.h"
#include "platform/time/Routine.h"
#include "platform/tween/Tween.h"

namespace engine {
class Animation;
class GameObject;
}  // namespace engine

// The sign-in panel of the splash. It slides up over the login stage when the player asks
// to sign in, says what the store account is for, and its own button starts the store
// login; "RegisterBtn" and "ForgetBtn" open the store's account pages in the browser, and
// the close button (or back) leaves the login stage as it was. Like the rule dialog it
// belongs to the splash screen, not to the UI manager. Lives with the start scene.
class LoginDlg : public engine::Behaviour {
public:
    static constexpr const char* LOGIN_NAME = "AccountLoginBtn";
    static constexpr const char* REGISTER_NAME = "RegisterBtn";
    static constexpr const char* FORGET_NAME = "ForgetBtn";
    static constexpr const char* CLOSE_NAME = "CloseBtn";

    engine::Animation* centerAnim = nullptr;
    engine::GameObject* panel = nullptr;
    // True: the player signs in; false: the panel was closed.
    std::function<void(bool)> callback;

    void Show(std::function<void(bool)> callback);
    // Calls back true and leaves.
    void Login();
    // Leaves with "CenterOut" and calls back false on the next frame.
    void Close();
    void Register();
    void Forget();
    void OnClick(engine::GameObject& button);

    bool shown() const;
    bool closing() const { return closing_; }

    // Builds the panel under `root` (hidden).
    static LoginDlg& Build(engine::GameObject& root);

    void OnDisable() override;

private:
    engine::Routine Leave(bool answer);

    engine::Tween slide_;
    bool closing_ = false;
};
