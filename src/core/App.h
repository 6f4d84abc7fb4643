// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "core/MonoSingleton.h"
#include "core/Utils.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

// What the shell asks of the offline income, whose screens and tuning sit above it (the run
// HUD, the home screen, the offline dialog, the tuning record). The game scene's assembly
// hands App the one object that answers.
class OffLineIncomeScreens {
public:
    virtual ~OffLineIncomeScreens() = default;
    // A run (or anything but the home screen) is up: the dialog waits.
    virtual bool RunDlgActive() const = 0;
    virtual bool OffLineDlgActive() const = 0;
    virtual void ShowOffLineDlg() = 0;
    // The banked seconds that earn the income.
    virtual double OffLineTimeReward() const = 0;
};

// The application shell, one per program run on a root object of the game scene (kept
// across scene loads). It fixes the frame rate, classifies the screen by its aspect ratio
// for the layouts of other screens, writes the save record when the game loses focus or
// quits, stamps the moment the player left, and turns the time away into banked offline
// seconds that open the offline-income dialog.
//
// The offline dialog and what decides when it may open are reached through `offLineScreens`,
// which the assembly sets; without it no dialog is up, none opens (a log line says so) and
// the threshold is 600 s.
class App : public MonoSingleton<App> {
public:
    using DateTime = Utils::DateTime;

    std::function<void(bool)> callback;
    bool longScreen = true;  // taller than 0.562 width per height
    float _width = 0.0f;     // screen size in pixels, taken at start
    float _height = 0.0f;
    float d = 0.0f;                      // _width / _height
    bool longLongScreen = false;         // ratio below 0.47
    engine::Ref<engine::GameObject> bg;  // moved to (0, 75, 0) on screens that are not long
    DateTime nowTime{};                  // time of the last offline check
    DateTime oldTime{};                  // the leave stamp read back
    DateTime::duration timeSpan{};

    // Not owned; it tells App when it goes.
    OffLineIncomeScreens* offLineScreens = nullptr;

    // Classifies the device's screen (engine::Device).
    void Start() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationQuit() override;

    // Adds the time since the player left to the banked offline seconds and opens the
    // offline dialog once enough are banked. Bound to the game regaining focus and to the
    // home screen showing.
    void CheckTime();
    // Opens the offline dialog (and empties the bank), except during a run.
    void ShowOffLineDlg();

    void OnLoadAssetBundle(const std::string& /*bundleInfo*/) {}
    void OnUpdateLoadProgress(float /*progress*/) {}
    void OnSuccess(bool /*isSuccess*/) {}

    // Sorts a screen into the layout classes (also used by Start).
    void ClassifyScreen(float width, float height);

private:
    // The leave stamp and the moment its absence was counted up to, so that a second
    // check before the next leave adds only the time since the first.
    std::string countedStamp_;
    std::optional<DateTime> countedUntil_;
};
