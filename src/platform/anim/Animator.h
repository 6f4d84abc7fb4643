// SPDX-License-Identifier: MIT
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/anim/AnimationEventTable.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ClipPlayback.h"

namespace engine {

// Plays the named states of an AnimatorController on the model parts under its object:
// one state per layer, stepped once a frame by game time × `speed` (0 freezes), poses
// written to the parts, events handed to the handlers registered here, transitions taken on
// their parameters and exit times. Every activation starts again from the default states
// and parameter values. A missing state, clip or controller is logged once and plays nothing.
class Animator final : public AnimatedComponent {
public:
    // Play's "keep the time": a state already playing goes on, another starts at 0.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    Animator() = default;
    explicit Animator(std::string_view controllerName) { SetController(controllerName); }
    explicit Animator(ControllerPtr controller) { SetController(std::move(controller)); }
    explicit Animator(const char* controllerName) : Animator(std::string_view(controllerName)) {}

    void SetController(ControllerPtr controller);
    // From the animation library; false (and logged) when unknown.
    bool SetController(std::string_view name);
    const AnimatorController* controller() const { return controller_.get(); }

    // Starts `state` on `layer` (-1: the first layer that has it) at `normalizedTime`.
    void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
    bool HasState(std::string_view state, int layer = -1) const;
    int layerCount() const { return static_cast<int>(layers_.size()); }

    // What plays on a layer ("" when nothing does).
    std::string GetCurrentStateName(int layer = 0) const;
    std::string GetCurrentClipName(int layer = 0) const;
    bool IsInState(std::string_view state, int layer = 0) const { return GetCurrentStateName(layer) == state; }
    // True while the clip of the layer's state runs: always for a loop, until its end otherwise.
    bool IsPlaying(int layer = 0) const;
    // Time in the state over the clip's length; a loop counts on past 1.
    float GetNormalizedTime(int layer = 0) const;
    float GetCurrentClipLength(int layer = 0) const;

    void SetBool(std::string_view name, bool value) { SetParameter(name, value ? 1.0f : 0.0f); }
    bool GetBool(std::string_view name) const { return GetParameter(name) != 0.0f; }
    void SetFloat(std::string_view name, float value) { SetParameter(name, value); }
    float GetFloat(std::string_view name) const { return GetParameter(name); }
    void SetInteger(std::string_view name, int value) { SetParameter(name, static_cast<float>(value)); }
    int GetInteger(std::string_view name) const { return static_cast<int>(GetParameter(name)); }
    void SetTrigger(std::string_view name) { SetParameter(name, 1.0f); }
    void ResetTrigger(std::string_view name) { SetParameter(name, 0.0f); }

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed < 0.0f ? 0.0f : speed; }

    void AddEventHandler(std::string_view functionName, AnimationEventTable::Handler handler) {
        events_.Add(functionName, std::move(handler));
    }
    void AddEventHandler(std::string_view functionName, std::function<void()> handler) {
        events_.Add(functionName, std::move(handler));
    }
    void RemoveEventHandler(std::string_view functionName) { events_.Remove(functionName); }

    // Steps by `seconds` of playback at once (tools and previews; the frame loop steps it anyway).
    void Step(float seconds) { Tick(seconds, seconds); }

protected:
    void Tick(float dt, float unscaledDt) override;
    void OnActivated() override;

private:
    struct LayerRuntime {
        int state = -1;
        ClipPlayback play;
    };
    void Reset();
    void StartState(int layer, int state, double time);
    ClipPtr ClipOf(int layer, int state);
    void SetParameter(std::string_view name, float value);
    float GetParameter(std::string_view name) const;
    bool TakeTransition(int layer);

    ControllerPtr controller_;
    std::vector<LayerRuntime> layers_;
    std::vector<std::vector<ClipPtr>> clips_;            // resolved per layer and state
    std::unordered_map<std::string, float> parameters_;  // bools and triggers as 0 and 1
    float speed_ = 1.0f;
    AnimationEventTable events_;
    std::unique_ptr<ClipBinder> binder_;
};

}  // namespace engine
