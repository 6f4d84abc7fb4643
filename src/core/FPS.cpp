// SPDX-License-Identifier: MIT
#include "core/FPS.h"

#include <chrono>

#include <fmt/format.h>

#include "platform/input/InputSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

// Measures the frame rate over successive windows of real time. Start opens the first window,
// Update counts a frame and closes the window once more than updateInterval has passed, and
// LateUpdate hands the label to the drawer. All times come from Now, so a replaced clock changes
// what is measured.
void FPS::UseWallClock() {
    const auto start = std::chrono::steady_clock::now();
    clock_ = [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
}

double FPS::Now() { return clock_ ? clock_() : engine::Time::clock().realtimeSinceStartup(); }

std::string FPS::Label() const { return fmt::format("FPS: {:.2f}", fps); }

void FPS::Start() {
    lastInterval = Now();
    frames = 0;
}

void FPS::Update() {
    // F3 shows and hides the label; a world without input (tools) just measures.
    if (const auto* input = world().FindService<engine::InputSystem>();
        input && input->GetKeyDown(engine::KeyCode::F3)) {
        Toggle();
    }
    ++frames;
    const double now = Now();
    if (now > lastInterval + updateInterval) {
        // Divides by the time that really passed, not by updateInterval: 31 frames in 0.52 s give
        // about 59.62.
        fps = static_cast<float>(frames / (now - lastInterval));
        frames = 0;
        lastInterval = now;
    }
}

void FPS::LateUpdate() {
    if (shown && drawer) drawer(Label(), kFontSize, kTextColor);
}
