// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "core/Enums.h"
#include "platform/audio/AudioClip.h"

// One entry of the sound catalog: the identifier callers ask for, whether it is music or
// an effect, and its clip (whose name is also the name of its packaged copy). Plain data,
// held by SoundManager::soundInfos for the manager's life.
struct SoundInfo {
    Enums::SoundId id = Enums::SoundId::BGM01;
    Enums::SoundType type = Enums::SoundType::SoundEffect;
    std::shared_ptr<engine::AudioClip> clip;
};
