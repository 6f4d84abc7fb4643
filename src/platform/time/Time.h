// SPDX-License-Identifier: MIT
#pragma once

#include "platform/time/Clock.h"

namespace engine {

// Shorthand for the clock of the current World, for game code that reads the frame time.
struct Time {
    static Clock& clock();
    static float deltaTime() { return clock().deltaTime(); }
    static float unscaledDeltaTime() { return clock().unscaledDeltaTime(); }
    static float time() { return static_cast<float>(clock().time()); }
    static float unscaledTime() { return static_cast<float>(clock().unscaledTime()); }
    static float realtimeSinceStartup() { return static_cast<float>(clock().realtimeSinceStartup()); }
    static long long frameCount() { return clock().frameCount(); }
    static float timeScale() { return clock().timeScale(); }
    static void SetTimeScale(float s) { clock().SetTimeScale(s); }
    static float fixedDeltaTime() { return clock().fixedDeltaTime(); }
};

}  // namespace engine
