// SPDX-License-Identifier: MIT
#include "platform/anim/Animator.h"

#include <cmath>

#include "platform/anim/AnimLog.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/scene/GameObject.h"

namespace engine {

namespace {
// Runs one state per controller layer and writes the resulting poses to the parts of the object.
// SetController and activation both end in Reset, which rebuilds the layer runtimes and parameters
// and starts the default states; Play and transitions then change states through StartState. Tick
// advances the layers first, firing events and taking at most one transition on each, and applies
// poses only afterwards, in layer order, so a later layer wins on a shared property. layers_ and
// clips_ use the controller's layer and state indices, so they must change together with
// controller_.
const std::string kNoClip;
}  // namespace

void Animator::SetController(ControllerPtr controller) {
    controller_ = std::move(controller);
    // Inline clips are copied now, and a null entry is left for ClipOf to resolve by name. This
    // has to be done before Reset, which starts the default states and so already indexes clips_.
    clips_.clear();
    if (controller_) {
        for (const AnimatorLayer& layer : controller_->layers) {
            std::vector<ClipPtr> resolved;
            for (const AnimatorState& s : layer.states) resolved.push_back(s.clip);
            clips_.push_back(std::move(resolved));
        }
    }
    Reset();
}

bool Animator::SetController(std::string_view name) {
    ControllerPtr found = AnimationLibrary::instance().FindController(std::string(name));
    if (!found) LogWarningOnce("Animator controller '" + std::string(name) + "' does not exist");
    // An unknown name is passed on as null, so the previous controller is dropped and does not
    // play on.
    SetController(std::move(found));
    return controller_ != nullptr;
}

void Animator::OnActivated() {
    AnimatedComponent::OnActivated();
    // The binder needs the game object, so it is made here and not in SetController, which the
    // constructors call. It is kept over later activations, and Tick does nothing until it exists.
    if (!binder_) binder_ = std::make_unique<ClipBinder>(gameObject());
    Reset();
}

void Animator::Reset() {
    layers_.assign(controller_ ? controller_->layers.size() : 0, LayerRuntime{});
    parameters_.clear();
    if (!controller_) return;
    // These are the only names SetParameter accepts later.
    for (const AnimatorParameter& p : controller_->parameters) parameters_[p.name] = p.defaultValue;
    for (size_t i = 0; i < layers_.size(); ++i) {
        const AnimatorLayer& layer = controller_->layers[i];
        // A layer without states keeps state -1, which Tick skips. Otherwise defaultState must be
        // a valid index, as it is not checked here.
        if (!layer.states.empty()) StartState(static_cast<int>(i), layer.defaultState, 0.0);
    }
}

ClipPtr Animator::ClipOf(int layer, int state) {
    // A reference, so a clip found by name is stored and looked up only once. A failed lookup
    // leaves null and is tried again the next time the state is wanted.
    ClipPtr& slot = clips_[static_cast<size_t>(layer)][static_cast<size_t>(state)];
    if (!slot) {
        const AnimatorState& s = controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
        if (!s.clipName.empty()) slot = AnimationLibrary::instance().FindClip(s.clipName);
        if (!slot) {
            LogWarningOnce("Animator '" + controller_->name + "': state '" + s.name + "' has no clip '" + s.clipName +
                           "'");
        }
    }
    return slot;
}

void Animator::StartState(int layer, int state, double time) {
    LayerRuntime& rt = layers_[static_cast<size_t>(layer)];
    rt.state = state;
    // A null clip still makes the state current, with nothing playing. Start also changes the
    // serial, which is how Tick notices the switch.
    rt.play.Start(ClipOf(layer, state), time);
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    const std::string state(stateName);
    if (!controller_) {
        LogWarningOnce("Animator on '" + gameObject().name() + "' has no controller to play '" + state + "'");
        return;
    }
    int li = -1;
    int si = -1;
    for (int i = 0; i < layerCount(); ++i) {
        // A layer number out of range matches nothing here and ends in the warning below.
        if (layer >= 0 && i != layer) continue;
        si = controller_->layers[static_cast<size_t>(i)].FindState(state);
        if (si >= 0) {
            li = i;
            break;
        }
    }
    if (si < 0) {
        LogWarningOnce("Animator '" + controller_->name + "' has no state '" + state + "'" +
                       (layer >= 0 ? " on layer " + std::to_string(layer) : std::string()));
        return;
    }
    // Only kKeepTime, negative infinity, leaves a running state alone; an explicit 0 restarts it.
    const bool keep = std::isinf(normalizedTime) && normalizedTime < 0.0f;
    if (keep && layers_[static_cast<size_t>(li)].state == si) return;
    ClipPtr clip = ClipOf(li, si);
    // Converts to seconds: 0.25 of a 2 s clip starts at 0.5. kKeepTime must not reach the product,
    // which would be infinite.
    const double at = keep || !clip ? 0.0 : static_cast<double>(normalizedTime) * clip->length;
    StartState(li, si, at);
}

bool Animator::HasState(std::string_view state, int layer) const {
    if (!controller_) return false;
    for (int i = 0; i < layerCount(); ++i) {
        if ((layer < 0 || i == layer) && controller_->layers[static_cast<size_t>(i)].FindState(state) >= 0) return true;
    }
    return false;
}

std::string Animator::GetCurrentStateName(int layer) const {
    if (layer < 0 || layer >= layerCount() || layers_[static_cast<size_t>(layer)].state < 0) return {};
    const LayerRuntime& rt = layers_[static_cast<size_t>(layer)];
    return controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(rt.state)].name;
}

std::string Animator::GetCurrentClipName(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const ClipPlayback& play = layers_[static_cast<size_t>(layer)].play;
    return play.clip ? play.clip->name : std::string();
}

bool Animator::IsPlaying(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].play.running();
}

float Animator::GetNormalizedTime(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0.0f;
    return layers_[static_cast<size_t>(layer)].play.normalizedTime();
}

float Animator::GetCurrentClipLength(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0.0f;
    return layers_[static_cast<size_t>(layer)].play.length();
}

void Animator::SetParameter(std::string_view name, float value) {
    auto it = parameters_.find(std::string(name));
    if (it == parameters_.end()) {
        LogWarningOnce("Animator '" + (controller_ ? controller_->name : gameObject().name()) + "' has no parameter '" +
                       std::string(name) + "'");
        return;
    }
    it->second = value;
}

float Animator::GetParameter(std::string_view name) const {
    auto it = parameters_.find(std::string(name));
    return it == parameters_.end() ? 0.0f : it->second;
}

// The first transition in list order that qualifies is taken, so the order is the priority. Tick
// calls this once per layer, so a chain of two transitions needs two frames.
bool Animator::TakeTransition(int li) {
    const AnimatorLayer& layer = controller_->layers[static_cast<size_t>(li)];
    LayerRuntime& rt = layers_[static_cast<size_t>(li)];
    for (const AnimatorTransition& t : layer.transitions) {
        // An any-state transition is skipped while its target is current, or it would restart that
        // state on each frame its conditions hold. One with an explicit `from` may lead back to
        // the same state.
        if (t.from >= 0 ? t.from != rt.state : t.to == rt.state) continue;
        // Loops count on past 1, so an exit time of 0.9 is also met at 1.2, not just near the end
        // of a pass.
        if (t.hasExitTime && (!rt.play.clip || rt.play.normalizedTime() < t.exitTime)) continue;
        bool ok = true;
        for (const AnimatorCondition& c : t.conditions) {
            const float v = GetParameter(c.parameter);
            switch (c.mode) {
                case ConditionMode::If: ok = v != 0.0f; break;
                case ConditionMode::IfNot: ok = v == 0.0f; break;
                case ConditionMode::Greater: ok = v > c.threshold; break;
                case ConditionMode::Less: ok = v < c.threshold; break;
                case ConditionMode::Equals: ok = v == c.threshold; break;
                case ConditionMode::NotEqual: ok = v != c.threshold; break;
            }
            if (!ok) break;
        }
        if (!ok) continue;
        // A trigger is used up by the transition it fires.
        for (const AnimatorCondition& c : t.conditions) {
            // Parameters are shared by the layers, so a trigger used here is already 0 when later
            // layers are checked in the same Tick.
            for (const AnimatorParameter& p : controller_->parameters) {
                if (p.name == c.parameter && p.type == AnimatorParameterType::Trigger) parameters_[p.name] = 0.0f;
            }
        }
        StartState(li, t.to, 0.0);
        return true;
    }
    return false;
}

void Animator::Tick(float dt, float unscaledDt) {
    if (!controller_ || !binder_) return;
    const float step = (updateMode() == AnimationUpdateMode::UnscaledTime ? unscaledDt : dt) * speed_;
    const std::string& owner = gameObject().name();
    for (int li = 0; li < layerCount(); ++li) {
        LayerRuntime& rt = layers_[static_cast<size_t>(li)];
        if (rt.state < 0) continue;
        const AnimatorState& state = controller_->layers[static_cast<size_t>(li)].states[static_cast<size_t>(rt.state)];
        const unsigned serial = rt.play.serial;
        // The clip still playing names itself: a handler that switched clips ends the sweep.
        rt.play.Advance(static_cast<double>(step) * state.speed, [&](const AnimationEvent& e) {
            events_.Fire(e, owner, rt.play.clip ? rt.play.clip->name : kNoClip);
            // A handler that played another state or switched us off ends this clip's events.
            return rt.play.serial == serial && isActiveAndEnabled();
        });
        if (!isActiveAndEnabled()) return;
        // A state just started by an event handler is not checked until the next frame. With a
        // step of 0 no events fire, but transitions are still checked.
        if (rt.play.serial == serial) TakeTransition(li);
    }
    // Runs after all layers have moved, so a state entered in this Tick shows its first pose in
    // the same frame.
    for (const LayerRuntime& rt : layers_) {
        if (rt.play.clip) binder_->Apply(*rt.play.clip, rt.play.SampleTime());
    }
}

}  // namespace engine
