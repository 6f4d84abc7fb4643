// SPDX-License-Identifier: MIT
#include "platform/anim/AnimationSystem.h"

#include "platform/scene/GameObject.h"

namespace engine {

void AnimatedComponent::OnActivated() {
    system_ = &world().Service<AnimationSystem>();
    system_->Add(*this);
}

void AnimatedComponent::OnDeactivated() {
    if (system_) system_->Remove(*this);
}

AnimationSystem::AnimationSystem(World& world) : world_(world) {
    // After tweens (order 0), so a clip wins over a tween on the same property.
    handler_ = world_.AddPhaseHandler(
        FramePhase::AfterRoutines, [this] { Tick(); }, 50);
}

AnimationSystem::~AnimationSystem() {
    world_.RemovePhaseHandler(handler_);
    for (AnimatedComponent* c : players_) {
        if (c) {
            c->slot_ = -1;
            c->system_ = nullptr;
        }
    }
}

void AnimationSystem::Add(AnimatedComponent& c) {
    if (c.slot_ >= 0) return;
    c.slot_ = static_cast<int>(players_.size());
    players_.push_back(&c);
    ++count_;
}

void AnimationSystem::Remove(AnimatedComponent& c) {
    if (c.slot_ < 0) return;
    players_[static_cast<size_t>(c.slot_)] = nullptr;
    c.slot_ = -1;
    --count_;
    needsCompact_ = true;
}

void AnimationSystem::Tick() {
    const Clock& clock = world_.clock();
    const float dt = clock.deltaTime();
    const float unscaled = clock.unscaledDeltaTime();
    // Players that start during the pass (an event enabling another) wait for the next frame.
    const size_t count = players_.size();
    for (size_t i = 0; i < count; ++i) {
        if (AnimatedComponent* c = players_[i]) c->Tick(dt, unscaled);
    }
    if (!needsCompact_) return;
    size_t out = 0;
    for (AnimatedComponent* c : players_) {
        if (!c) continue;
        c->slot_ = static_cast<int>(out);
        players_[out++] = c;
    }
    players_.resize(out);
    needsCompact_ = false;
}

}  // namespace engine
