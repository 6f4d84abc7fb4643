// SPDX-License-Identifier: MIT
#include "platform/scene/Behaviour.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace engine {

// Keeps a behaviour's place in the world's frame loop and routine scheduler in step with its
// object's state. Activation registers it before OnEnable runs; deactivation unregisters it and
// stops its coroutines before OnDisable. The destructor repeats the clean-up, but only with an
// owner set, because world() is reached through it.
Behaviour::~Behaviour() {
    if (owner_ && (updateSlot_ >= 0 || pendingStart_)) world().Unregister(*this);
    if (owner_) {
        world().routines().StopAll(this);
        world().routines().CancelAllInvokes(this);
    }
}

void Behaviour::OnAttached() { Awake(); }

void Behaviour::OnActivated() {
    world().Register(*this);
    OnEnable();
}

void Behaviour::OnDeactivated() {
    world().Unregister(*this);
    world().routines().StopAll(this);
    OnDisable();
}

void Behaviour::OnDestroyed() {
    world().routines().StopAll(this);
    world().routines().CancelAllInvokes(this);
    OnDestroy();
}

// Refused with an empty id while inactive. That includes calls from Awake and OnDisable, since
// GameObject sets active_ after the first and clears it before the second.
RoutineId Behaviour::StartCoroutine(Routine routine) {
    if (!isActiveAndEnabled()) return {};
    return world().routines().Start(this, std::move(routine));
}
void Behaviour::StopCoroutine(RoutineId id) { world().routines().Stop(id); }
void Behaviour::StopAllCoroutines() { world().routines().StopAll(this); }

// A rate of 0 asks for a single call; InvokeRepeating passes its own rate.
void Behaviour::Invoke(std::string name, float delay, std::function<void()> call) {
    world().routines().Invoke(this, std::move(name), delay, 0.0f, std::move(call));
}
void Behaviour::InvokeRepeating(std::string name, float delay, float rate, std::function<void()> call) {
    world().routines().Invoke(this, std::move(name), delay, rate, std::move(call));
}
void Behaviour::CancelInvoke(std::string_view name) { world().routines().CancelInvoke(this, name); }
void Behaviour::CancelInvoke() { world().routines().CancelAllInvokes(this); }
bool Behaviour::IsInvoking(std::string_view name) const { return world().routines().IsInvoking(this, name); }

}  // namespace engine
