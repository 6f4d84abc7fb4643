// SPDX-License-Identifier: MIT
#include "ui/TopMoney.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "core/AppData.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "ui/BaseLayer.h"
#include "ui/UIManager.h"

namespace {

// Shows the saved money as whole units and animates changes to it. OnEnable takes the saved amount
// over directly, while RefreshMoney runs a tween from _moneyNum to the new amount, with both
// ending in Show. _moneyNum keeps the old amount until the tween completes.
engine::Ref<TopMoney>& Instance() {
    static engine::Ref<TopMoney> instance;
    return instance;
}
double SavedMoney() { return AppData::instance().moneyNum; }

}  // namespace

TopMoney* TopMoney::instance() { return Instance().Get(); }

void TopMoney::Awake() { Instance() = this; }

void TopMoney::OnEnable() {
    // Matching the save first makes RefreshMoney take its direct branch, so a newly enabled
    // counter does not count up.
    _moneyNum = SavedMoney();
    RefreshMoney();
}

void TopMoney::Show(double amount) {
    // Whole units, cut towards zero; a sum past the 64-bit range stays at its end instead of
    // turning into garbage (and a 32-bit cut would already wrap at 2.1 billion).
    constexpr double kLimit = 9.2e18;
    const double whole = std::isnan(amount) ? 0.0 : std::clamp(std::trunc(amount), -kLimit, kLimit);
    shown_ = std::to_string(static_cast<std::int64_t>(whole));
    if (moneyNum) moneyNum->SetText(shown_);
}

void TopMoney::RefreshMoney() {
    const double target = SavedMoney();
    if (_moneyNum != target) {
        // A count still running would write to the same label as the new one.
        mMoneySequence.Kill();
        // The callbacks hold a Ref, not this, because the tween may outlast the counter.
        engine::Ref<TopMoney> self(this);
        mMoneySequence = engine::Sequence::Create();
        mMoneySequence
            .Append(engine::FloatTo(static_cast<float>(_moneyNum), static_cast<float>(target), 0.4f,
                                    [self](float value) {
                                        if (TopMoney* money = self.Get()) money->Show(std::floor(value));
                                    }))
            .SetAutoKill(false);
        // The tween works in floats, which miss some whole numbers above 16,777,216, so the end
        // shows the exact double.
        mMoneySequence.OnComplete([self, target] {
            if (TopMoney* money = self.Get()) {
                money->_moneyNum = target;
                money->Show(target);
            }
        });
    } else {
        Show(target);
    }
    // The layer is told at once, while the count may still be running.
    const UIManager* ui = UIManager::instance();
    if (BaseLayer* layer = ui ? ui->showLayer.Get() : nullptr) layer->OnMoneyRefreshed();
}
