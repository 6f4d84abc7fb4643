// SPDX-License-Identifier: MIT
#include "platform/tween/TweenManager.h"

#include <algorithm>

namespace engine {

// Keeps the list of tweens for one world and steps it from a frame phase handler, handing each
// tween either scaled or real time. Killing only marks a tween; the list shrinks solely at the end
// of Update, so the index loops stay valid while callbacks add or kill tweens. Entries that belong
// to a sequence are passed over here and then dropped.
TweenManager::TweenManager(World& world) : world_(world) {
    phaseId_ = world_.AddPhaseHandler(FramePhase::AfterRoutines, [this] {
        const Clock& clock = world_.clock();
        Update(clock.deltaTime(), clock.unscaledDeltaTime());
    });
}

// The handler captures `this`, so it has to be unregistered before the manager is gone.
TweenManager::~TweenManager() { world_.RemovePhaseHandler(phaseId_); }

Tween TweenManager::Add(std::shared_ptr<TweenCore> core) {
    // Copied, because the next line moves `core` away. A null core is not listed and yields an
    // inactive handle.
    if (core) tweens_.push_back(core);
    return Tween(std::move(core));
}

void TweenManager::Update(double scaledDelta, double unscaledDelta) {
    // Callbacks may add tweens: only those present at the start move in this step. The
    // vector may grow meanwhile, but the tweens themselves stay where they are.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore* tween = tweens_[i].get();
        if (tween->killed || tween->inSequence) continue;
        if (!tween->TargetAlive()) {
            // Marked directly rather than through Kill, so neither OnKilled nor onKill runs.
            tween->killed = true;
            continue;
        }
        if (!tween->playing || tween->complete) continue;
        tween->Advance(tween->realTime ? unscaledDelta : scaledDelta);
        if (tween->complete && tween->autoKill) tween->Kill();
    }
    // If a callback adds a fourth tween to three, the loop above moves three but this pass checks
    // all four.
    std::erase_if(tweens_, [](const auto& t) { return t->killed || t->inSequence || !t->TargetAlive(); });
}

int TweenManager::Kill(const GameObject& target, bool complete) {
    int killed = 0;
    // Index loop: completion callbacks may add tweens.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        TweenCore* tween = tweens_[i].get();
        if (!tween->Alive() || tween->inSequence || !tween->hasTarget || tween->target.Get() != &target) continue;
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        TweenCore* tween = tweens_[i].get();
        if (!tween->Alive() || tween->inSequence) continue;
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenManager::PlayingCount(const GameObject& target) const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [&](const auto& t) {
        return t->Alive() && !t->inSequence && t->playing && !t->complete && t->hasTarget && t->target.Get() == &target;
    }));
}

// Paused tweens and completed ones that were kept count here, unlike in PlayingCount.
int TweenManager::activeCount() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->Alive() && !t->inSequence; }));
}

}  // namespace engine
