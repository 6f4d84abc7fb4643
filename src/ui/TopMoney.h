// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include "platform/scene/Behaviour.h"
#include "platform/tween/Sequence.h"

namespace engine {
class Text;
}

// The money counter at the top of the home screens: shows the save's money and counts up
// (or down) to a new amount over 0.4 s. The last one created is instance(); it lives with
// its screen.
class TopMoney : public engine::Behaviour {
public:
    static TopMoney* instance();

    engine::GameObject* moneyIcon = nullptr;
    engine::Text* moneyNum = nullptr;
    double _moneyNum = 0.0;
    engine::Sequence mMoneySequence;

    void RefreshMoney();
    // The text shown (also when no label is attached).
    const std::string& shownText() const { return shown_; }

    // Called after every refresh so the home screen's buy buttons follow the money (the
    // home layer binds it while it is shown).
    static void SetOnRefreshed(std::function<void()> refreshed);
    // Where the saved amount comes from: AppData unless replaced (tests).
    static void SetMoneySource(std::function<double()> money);

    void Awake() override;
    void OnEnable() override;

private:
    void Show(double amount);
    std::string shown_;
};
