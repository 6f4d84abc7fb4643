// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace engine {

class GameObject;

// A pressable widget. A click is a press and a release inside it; the handlers get the
// button's object, so one handler of a screen can serve all its buttons and dispatch on
// the object's name. While held it shrinks a little for feedback. A button that is not
// interactable is drawn dimmed and ignores touches. Lives as long as its object.
class Button : public Component {
public:
    using Handler = std::function<void(GameObject&)>;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);

    int AddListener(Handler handler);
    void RemoveListener(int id);
    void RemoveAllListeners() { handlers_.clear(); }

    // Calls the handlers as a click would (nothing when inactive or not interactable).
    void Click();

    // Scale while held, relative to the scale it had when pressed.
    float pressedScale = 0.92f;
    bool pressed() const { return pressed_; }

    // Called by the interface's pointer handling.
    void PointerDown();
    void PointerUp(bool inside);

protected:
    virtual void OnClick() {}
    void OnDeactivated() override { PointerUp(false); }

private:
    struct Entry {
        int id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    int nextId_ = 1;
    bool interactable_ = true;
    bool pressed_ = false;
    glm::vec3 restScale_{1.0f};
};

}  // namespace engine
