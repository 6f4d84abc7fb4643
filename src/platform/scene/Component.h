// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/scene/Object.h"

namespace engine {

class GameObject;
class Transform;
class World;

// A piece of behaviour or data attached to one GameObject for the object's whole life.
// Components are created through GameObject::AddComponent and destroyed with their object
// (or alone through Destroy), always at the end of a frame.
class Component : public Object {
public:
    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;

    // Disabled components stay attached but do not take part in the frame.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return active_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

protected:
    Component() = default;

    // Tells the caches of the object's subtree (its interface canvas) that this component's
    // state changed how the object is drawn; setters call it when a value really changes.
    void MarkChanged() const;

    // Engine hooks for components that are not behaviours (colliders, renderers):
    // called when the component joins or leaves the active part of the scene.
    virtual void OnAttached() {}
    virtual void OnActivated() {}
    virtual void OnDeactivated() {}
    virtual void OnDestroyed() {}

    GameObject* owner_ = nullptr;

private:
    friend class GameObject;
    friend class World;
    bool enabled_ = true;
    bool awoken_ = false;
    bool active_ = false;  // attached to an active object and enabled
};

}  // namespace engine
