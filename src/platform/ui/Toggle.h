// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/ui/Button.h"

namespace engine {

// A switch: every click flips isOn, shows or hides its check mark and tells the listeners
// the new value. Lives as long as its object.
class Toggle final : public Button {
public:
    bool isOn() const { return isOn_; }
    // Sets the value; listeners hear of it when it changes and `notify` is set.
    void SetIsOn(bool on, bool notify = true);

    // Shown while on (a check mark or a knob), may be null.
    Ref<GameObject> graphic;

    using ChangeHandler = std::function<void(bool)>;
    void AddValueChangedListener(ChangeHandler handler) { onValueChanged_.push_back(std::move(handler)); }

protected:
    void OnClick() override { SetIsOn(!isOn_); }

private:
    bool isOn_ = false;
    std::vector<ChangeHandler> onValueChanged_;
};

}  // namespace engine
