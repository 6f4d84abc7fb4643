// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/World.h"

namespace engine {

class AnimationSystem;

enum class AnimationUpdateMode {
    Normal,        // game time: slows and stops with the time scale
    UnscaledTime,  // real frames: for screens that animate while the game is paused
};

// Base of the components the animation system steps: Animator and Animation.
class AnimatedComponent : public Component {
public:
    AnimationUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimationUpdateMode mode) { updateMode_ = mode; }

protected:
    AnimatedComponent() = default;
    // One frame of playback: `dt` of game time and `unscaledDt` of real frame time.
    virtual void Tick(float dt, float unscaledDt) = 0;
    void OnActivated() override;
    void OnDeactivated() override;

private:
    friend class AnimationSystem;
    AnimationUpdateMode updateMode_ = AnimationUpdateMode::Normal;
    AnimationSystem* system_ = nullptr;
    int slot_ = -1;
};

// Steps every active Animator and Animation once a frame, after Update and the routines
// (so poses reflect this frame's Play calls) and before LateUpdate. One per World.
class AnimationSystem final : public WorldService {
public:
    explicit AnimationSystem(World& world);
    ~AnimationSystem() override;

    void Tick();
    int playerCount() const { return count_; }

private:
    friend class AnimatedComponent;
    void Add(AnimatedComponent& c);
    void Remove(AnimatedComponent& c);

    World& world_;
    std::vector<AnimatedComponent*> players_;
    int count_ = 0;
    bool needsCompact_ = false;
    int handler_ = 0;
};

}  // namespace engine
