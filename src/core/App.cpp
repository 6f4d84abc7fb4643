// SPDX-License-Identifier: MIT
#include "core/App.h"

#include <chrono>
#include <climits>

#include "core/AppData.h"
#include "core/LocalTime.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace {

// Adds a signed number of seconds to the bank without wrapping either way.
std::uint64_t AddSeconds(std::uint64_t bank, std::int32_t seconds) {
    if (seconds < 0) {
        // Widened to 64 bits before the sign is turned, since the negative of INT_MIN does not fit
        // in 32. A bank of 100 with -150 seconds ends at 0.
        const auto taken = static_cast<std::uint64_t>(-static_cast<std::int64_t>(seconds));
        return taken >= bank ? 0 : bank - taken;
    }
    const auto added = static_cast<std::uint64_t>(seconds);
    // Compares against the room left, because testing `bank + added` could itself wrap.
    return UINT64_MAX - bank < added ? UINT64_MAX : bank + added;
}
}  // namespace

void App::Start() {
    world().clock().SetTargetFrameRate(60);
    ClassifyScreen(static_cast<float>(engine::Device::screenWidth()),
                   static_cast<float>(engine::Device::screenHeight()));
}

void App::ClassifyScreen(float width, float height) {
    longLongScreen = false;
    _width = width;
    _height = height;
    // 1080 by 1920 gives 0.5625, not long; 1080 by 2400 gives 0.45, below both limits.
    d = _width / _height;
    if (d >= 0.562f) {
        longScreen = false;
        if (engine::GameObject* background = bg.Get())
            background->transform().SetLocalPosition(glm::vec3(0.0f, 75.0f, 0.0f));
        return;
    }
    if (static_cast<double>(d) < 0.47) longLongScreen = true;
}

void App::OnApplicationFocus(bool focus) {
    if (!focus) {
        // The record goes out with the previous stamp; the new one reaches the next save.
        AppData::SaveData();
        AppData::instance().beginSwitchTime = game::LocalTime::Format(game::LocalTime::Now());
    }
    callback = [this](bool isSuccess) { OnSuccess(isSuccess); };
    callback(false);
}

void App::OnApplicationQuit() {
    // Stamped before the save, unlike on focus loss, because no later save would carry it out.
    AppData::instance().beginSwitchTime = game::LocalTime::Format(game::LocalTime::Now());
    AppData::SaveData();
}

void App::CheckTime() {
    AppData& data = AppData::instance();
    if (data.beginSwitchTime.empty()) data.beginSwitchTime = game::LocalTime::Format(game::LocalTime::Now());
    nowTime = game::LocalTime::Now();
    if (const auto stamp = game::LocalTime::Parse(data.beginSwitchTime)) {
        oldTime = *stamp;
    } else {
        engine::LogWarning("App: the leave stamp '" + data.beginSwitchTime +
                           "' is unreadable; no offline time counted");
        // An unreadable stamp counts as leaving now, so the span is zero.
        oldTime = nowTime;
    }
    // Time already counted for this absence is not counted again.
    const DateTime from = countedUntil_ && countedStamp_ == data.beginSwitchTime ? *countedUntil_ : oldTime;
    // Left at 10:00 and checked at 10:05, this adds 300 seconds; a second check at 10:07 with the
    // same stamp adds 120.
    timeSpan = nowTime - from;
    countedStamp_ = data.beginSwitchTime;
    countedUntil_ = nowTime;

    // Whole seconds of the span (its parts summed), as a signed 32-bit amount.
    const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(timeSpan).count();
    // A clock set back gives a negative amount here, which AddSeconds takes off the bank.
    const auto clamped =
        static_cast<std::int32_t>(seconds > INT_MAX ? INT_MAX : (seconds < INT_MIN ? INT_MIN : seconds));
    data.switchTime = AddSeconds(data.switchTime, clamped);

    const double threshold = offLineScreens ? offLineScreens->OffLineTimeReward() : 600.0;
    if (static_cast<double>(data.switchTime) >= threshold && !(offLineScreens && offLineScreens->OffLineDlgActive()))
        ShowOffLineDlg();
}

void App::ShowOffLineDlg() {
    // Returns before the bank is emptied, so the seconds stay for a later check.
    if (offLineScreens && offLineScreens->RunDlgActive()) return;  // no offline reward during a run
    // Emptied before the dialog opens, so a further check starts banking from zero and does not
    // open it again for the same seconds.
    AppData::instance().switchTime = 0;
    if (offLineScreens) {
        offLineScreens->ShowOffLineDlg();
    } else {
        engine::LogInfo("App: the offline dialog is not available");
    }
}
