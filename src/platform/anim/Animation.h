// SPDX-License-Identifier: MIT
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/AnimationEventTable.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/ClipPlayback.h"

namespace engine {

// A simple clip player for interface and scenery clips ("CenterIn", "DoorOpen", ...): a list
// of named clips, one playing at a time, stepped by game time × `speed`. Playing the clip
// that is already running lets it go on; any other clip starts from its beginning. A clip
// that does not loop holds its last pose and stops. A missing clip is logged once.
class Animation final : public AnimatedComponent {
public:
    Animation() = default;
    // Clips from the animation library; the first is the default one.
    Animation(std::initializer_list<std::string> clipNames);

    void AddClip(ClipPtr clip, const std::string& name = "");
    bool AddClip(const std::string& libraryName);
    bool HasClip(std::string_view name) const { return Find(name) != nullptr; }
    int clipCount() const { return static_cast<int>(clips_.size()); }
    // Seconds; 0 for a clip it does not have.
    float GetClipLength(std::string_view name) const;

    const std::string& defaultClip() const { return defaultClip_; }
    void SetDefaultClip(std::string_view name) { defaultClip_ = std::string(name); }
    // Plays the default clip whenever the object becomes active.
    void SetPlayAutomatically(bool play) { playAutomatically_ = play; }

    bool Play() { return Play(defaultClip_); }
    bool Play(std::string_view name);
    void Stop() { play_.playing = false; }
    void Stop(std::string_view name) {
        if (name == current_) Stop();
    }
    bool isPlaying() const { return play_.running(); }
    bool IsPlaying(std::string_view name) const { return name == current_ && play_.running(); }
    const std::string& currentClip() const { return current_; }
    float normalizedTime() const { return play_.normalizedTime(); }

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed < 0.0f ? 0.0f : speed; }

    void AddEventHandler(std::string_view functionName, AnimationEventTable::Handler handler) {
        events_.Add(functionName, std::move(handler));
    }
    void AddEventHandler(std::string_view functionName, std::function<void()> handler) {
        events_.Add(functionName, std::move(handler));
    }
    void RemoveEventHandler(std::string_view functionName) { events_.Remove(functionName); }

protected:
    void Tick(float dt, float unscaledDt) override;
    void OnActivated() override;

private:
    const ClipPtr* Find(std::string_view name) const;

    std::vector<std::pair<std::string, ClipPtr>> clips_;
    std::string defaultClip_;
    bool playAutomatically_ = false;
    std::string current_;
    ClipPlayback play_;
    float speed_ = 1.0f;
    AnimationEventTable events_;
    std::unique_ptr<ClipBinder> binder_;
};

}  // namespace engine
