// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

namespace engine {

class Collider;

// A component driven by the frame loop. The world calls, in this order over its life:
// Awake once when its object is first active, OnEnable on every activation, Start before
// its first Update, then Update / LateUpdate / FixedUpdate every frame while active and
// enabled, OnDisable on every deactivation and OnDestroy once at the end.
// Routines and delayed calls started by a behaviour stop when it is disabled or destroyed.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    // Runs `routine` at once up to its first wait; returns its id.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    void Invoke(std::string name, float delay, std::function<void()> call);
    void InvokeRepeating(std::string name, float delay, float rate, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics contacts of the object's colliders (and of its rigid body's colliders).
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    // Application events, sent to every active behaviour.
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    bool started() const { return started_; }

protected:
    void OnAttached() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnDestroyed() override;

private:
    friend class World;
    bool started_ = false;
    int updateSlot_ = -1;  // index in the world's update list while active
    bool pendingStart_ = false;
};

}  // namespace engine
