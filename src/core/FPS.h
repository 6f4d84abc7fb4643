// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/Behaviour.h"

// The frame-rate display: counts frames and, every `updateInterval` seconds of real time,
// turns them into a rate. Lives on a scene object for as long as the scene. The label is
// drawn through `drawer` (set by whoever owns the window's interface drawing) while the
// display is shown; the player toggles it with F3.
class FPS : public engine::Behaviour {
public:
    float updateInterval = 0.5f;
    double lastInterval = 0.0;
    std::int32_t frames = 0;
    float fps = 0.0f;
    bool isAppDebug = false;
    bool shown = false;

    static constexpr int kFontSize = 40;
    static constexpr glm::vec4 kTextColor{1.0f, 0.0f, 0.0f, 1.0f};

    // Draws `label` at `fontSize` in `color`; empty until a renderer plugs in.
    using Drawer = std::function<void(const std::string& label, int fontSize, const glm::vec4& color)>;
    static inline Drawer drawer;

    // Seconds of real time since start-up. The engine's clock by default, which makes
    // headless runs repeatable; a window sets the wall clock to show what the machine does.
    using Clock = std::function<double()>;
    static void SetClock(Clock clock) { clock_ = std::move(clock); }
    static void UseWallClock();
    static double Now();

    void Toggle() { shown = !shown; }
    // "FPS: " and the rate with two decimals.
    std::string Label() const;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    static inline Clock clock_;
};
