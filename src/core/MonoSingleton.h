// SPDX-License-Identifier: MIT
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/World.h"

// Base of the scene-resident managers that a scene holds once (App, UIManager,
// SoundManager, EventManager, ...). The component registers itself as `instance()` when it
// is created (first active), before the derived class's Awake runs, and unless
// `_isDestory` is set its root object is kept across scene loads. The link is weak: once
// the component is gone, `instance()` is null until the next one is created.
template <class T>
class MonoSingleton : public engine::Behaviour {
public:
    // The last T that was created, or null.
    static T* instance() { return instance_.Get(); }

    // Set in the scene (before the object first becomes active) to let the object go
    // with its scene instead of surviving the load.
    bool _isDestory = false;

protected:
    MonoSingleton() = default;

    // The creation step runs here rather than in Awake, so derived singletons may
    // override Awake freely and still be registered first.
    void OnAttached() override {
        instance_ = engine::Ref<T>(static_cast<T*>(this));
        if (!_isDestory) world().DontDestroyOnLoad(gameObject());
        engine::Behaviour::OnAttached();
    }

private:
    static inline engine::Ref<T> instance_;
};
