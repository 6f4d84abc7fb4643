// SPDX-License-Identifier: MIT
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/scene/GameObject.h"

namespace engine {

// Turns a press and a release into calls of the registered handlers. PointerDown shrinks the
// widget, and PointerUp restores the saved scale before it calls Click. Disabling or deactivating
// the button while it is held goes through PointerUp(false), so that press ends without a click.
void Button::SetInteractable(bool interactable) {
    if (interactable != interactable_) MarkChanged();  // drawn dimmed while not
    interactable_ = interactable;
    if (!interactable) PointerUp(false);
}

int Button::AddListener(Handler handler) {
    handlers_.push_back({nextId_, std::move(handler)});
    return nextId_++;
}

void Button::RemoveListener(int id) {
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
}

void Button::Click() {
    if (!interactable_ || !isActiveAndEnabled()) return;
    OnClick();
    // A handler may remove listeners or hide the screen: call a copy.
    const auto handlers = handlers_;
    GameObject& self = gameObject();
    for (const auto& e : handlers) {
        if (e.handler) e.handler(self);
    }
}

void Button::PointerDown() {
    if (pressed_ || !interactable_) return;
    pressed_ = true;
    restScale_ = transform().localScale();
    transform().SetLocalScale(restScale_ * pressedScale);
}

void Button::PointerUp(bool inside) {
    if (!pressed_) return;
    // Cleared first: a handler that deactivates this object comes back here through OnDeactivated
    // and must find nothing to release.
    pressed_ = false;
    transform().SetLocalScale(restScale_);
    if (inside) Click();
}

}  // namespace engine
