// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

namespace engine {

// A rectangle in screen pixels, origin at the bottom left as the interface counts it.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    bool operator==(const ScreenRect&) const = default;
};

// What the game asks of the device it runs on: a short vibration, the installation's
// identifier, the system language, the screen size and its safe area. One device per
// process, so this is static state; the window module sets the real screen values and
// tests set their own and call Reset.
class Device {
public:
    // One short vibration: counted, and a gamepad rumble when a gamepad is attached.
    static void Vibrate();
    static int vibrationCount();

    // A random identifier made once per installation and kept in the data folder, so it
    // stays the same across runs. "-1" when there is none: the setting "device.id" says
    // "-1" or the data folder cannot keep it. Any other value of "device.id" is used as is.
    static std::string deviceUniqueIdentifier();
    // Where the identifier is kept.
    static std::filesystem::path identifierFile();

    // The system's preferred language as "zh-CN" or "en" (the setting "device.language"
    // wins), empty when the system does not say.
    static std::string systemLanguage();

    static int screenWidth();
    static int screenHeight();
    static void SetScreenSize(int width, int height);
    // The part of the screen clear of notches and rounded corners; the whole screen until
    // a platform sets it.
    static ScreenRect safeArea();
    static void SetSafeArea(const ScreenRect& area);

    // Opens a web address in the system browser. Only http and https addresses go out (a
    // link in a text file must not start a program); false for any other. Headless runs and
    // "device.openUrl=false" only record the address, so tests never start a browser.
    static bool OpenUrl(const std::string& url);
    // The last address OpenUrl accepted (empty before).
    static const std::string& lastOpenedUrl();

    // Asks the phone's host activity to take down its native launch screen. The desktop has
    // none: it only counts the calls.
    static void HideSplash();
    static int hideSplashCount();

    // Forgets the counters, the cached identifier and the screen values.
    static void Reset();
};

}  // namespace engine
