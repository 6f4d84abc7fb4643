// SPDX-License-Identifier: MIT
#pragma once

#include <string>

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

    // Counts to the save's money; then the shown layer hears of it (OnMoneyRefreshed), so
    // the home screen's buy buttons follow the money.
    void RefreshMoney();
    // The text shown (also when no label is attached).
    const std::string& shownText() const { return shown_; }

    void Awake() override;
    void OnEnable() override;

private:
    void Show(double amount);
    std::string shown_;
};
