// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

// The frame clock of a World. One frame is 1/60 s of game time; the time scale stretches
// scaled time only. Nothing here reads the wall clock, so runs replay exactly.
class Clock {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    void Advance() {
        ++frameCount_;
        unscaledDeltaTime_ = static_cast<float>(kFrameSeconds);
        deltaTime_ = static_cast<float>(kFrameSeconds * timeScale_);
        time_ += kFrameSeconds * timeScale_;
        unscaledTime_ += kFrameSeconds;
    }

    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double realtimeSinceStartup() const { return unscaledTime_; }
    long long frameCount() const { return frameCount_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float dt) { fixedDeltaTime_ = dt; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Scaled time waiting to be consumed by fixed steps.
    double& fixedAccumulator() { return fixedAccumulator_; }

private:
    long long frameCount_ = 0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    float timeScale_ = 1.0f;
    float fixedDeltaTime_ = static_cast<float>(kFrameSeconds);
    int targetFrameRate_ = -1;
    double fixedAccumulator_ = 0.0;
};

}  // namespace engine
