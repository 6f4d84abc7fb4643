// SPDX-License-Identifier: MIT
#include "screens/RunScreenHooks.h"

#include "audio/SoundManager.h"

namespace game {

RunScreenHooks& RunScreenHooks::instance() {
    static RunScreenHooks hooks;
    return hooks;
}

void RunScreenHooks::Reset() { instance() = RunScreenHooks{}; }

bool RunScreenHooks::Flag(HeroFlag flag) {
    const auto& hook = instance().heroFlag;
    const bool* field = hook ? hook(flag) : nullptr;
    return field && *field;
}

void RunScreenHooks::SetFlag(HeroFlag flag, bool value) {
    const auto& hook = instance().heroFlag;
    if (bool* field = hook ? hook(flag) : nullptr) *field = value;
}

float RunScreenHooks::Value(HeroValue value) {
    const auto& hook = instance().heroValue;
    const float* field = hook ? hook(value) : nullptr;
    return field ? *field : 0.0f;
}

Enums::GameType RunScreenHooks::GameType() {
    const auto& hook = instance().gameType;
    return hook ? hook() : Enums::GameType::time;
}

void RunScreenHooks::PlaySound(Enums::SoundId id) {
    if (instance().playSound) {
        instance().playSound(id);
    } else if (SoundManager* sound = SoundManager::instance()) {
        sound->Play(id);
    }
}

}  // namespace game
