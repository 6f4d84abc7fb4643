// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <vector>

#include "platform/scene/World.h"
#include "platform/tween/Tween.h"

namespace engine {

// Runs every tween of one World: once a frame, after Update and the routines, each playing
// tween moves on by the frame's scaled time (or real time for real-time tweens). Lives as
// long as its World (a world service, made on first use). Tweens made during the step start
// moving on the next frame; completed tweens with auto kill and killed ones are dropped at
// the end of the step.
class TweenManager final : public WorldService {
public:
    explicit TweenManager(World& world);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager& Of(World& world) { return world.Service<TweenManager>(); }
    // The manager of the current world.
    static TweenManager& Current() { return Of(World::Current()); }

    // Starts running `core`; it plays from the next step.
    Tween Add(std::shared_ptr<TweenCore> core);

    // One step; the frame loop calls this with the clock's times.
    void Update(double scaledDelta, double unscaledDelta);

    // Every tween whose target is `target`; returns how many were killed.
    int Kill(const GameObject& target, bool complete = false);
    int KillAll(bool complete = false);
    // Number of live tweens with `target` that are playing.
    int PlayingCount(const GameObject& target) const;
    bool IsTweening(const GameObject& target) const { return PlayingCount(target) > 0; }
    // Live tweens run by this manager (sequences count once, with what they hold).
    int activeCount() const;

private:
    World& world_;
    int phaseId_ = 0;
    std::vector<std::shared_ptr<TweenCore>> tweens_;
};

}  // namespace engine
