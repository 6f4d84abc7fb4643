// SPDX-License-Identifier: MIT
#include "platform/device/Device.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/prefs/Paths.h"
#include "platform/prefs/Settings.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserStorage.h"
#endif

namespace engine {

namespace {

// Keeps the process's single device state and answers from it: vibration count, installation
// identifier, language, screen values and the last web address. Everything goes through State(), a
// static made on first use, and nothing here locks it. The identifier is found once, from the
// settings, the browser's storage or a file, and then cached; the language is worked out anew on
// each call. Reset closes the held gamepad and puts the defaults back.
constexpr int kDefaultWidth = 720;
constexpr int kDefaultHeight = 1280;
constexpr Uint32 kRumbleMs = 150;

// An empty `identifier` means it has not been looked up yet, and an empty `safeArea` means the
// whole screen.
struct DeviceState {
    int vibrations = 0;
    std::optional<std::string> identifier;
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    std::optional<ScreenRect> safeArea;
    SDL_GameController* pad = nullptr;  // kept open so its rumble is not cut short
    std::string lastUrl;
    int hideSplashCalls = 0;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

// Accepts just the form NewIdentifier makes, 32 lower-case hex digits, so a cut or edited stored
// value is replaced instead of used.
bool IsIdentifier(const std::string& text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(),
                                            [](unsigned char c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); });
}

std::string NewIdentifier() {
    // Identity, not gameplay: it must differ between installations, so it does not come
    // from the game's seeded generator.
    std::random_device source;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    // Each draw gives one digit from its low four bits, so 32 digits carry 128 bits.
    for (int i = 0; i < 32; ++i) id += kHex[source() & 0xf];
    return id;
}

bool WriteIdentifier(const std::filesystem::path& file, const std::string& id) {
    std::error_code ec;
    // An error here is not tested on its own: if the folder is still missing, opening the file
    // below fails and reports it.
    std::filesystem::create_directories(file.parent_path(), ec);
    // The text is written under a neighbouring name and then renamed, so a write cut off midway
    // does not leave half an identifier under the real name.
    const std::filesystem::path temp = file.string() + ".tmp";
    {
        // The inner block closes the stream before the rename, as some systems refuse to rename an
        // open file.
        std::ofstream out(temp, std::ios::trunc);
        if (!(out << id << '\n') || !out.flush()) return false;
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) std::filesystem::remove(temp, ec);
    return !ec;
}

std::string LoadOrCreateIdentifier() {
    Settings& settings = Settings::Get();
    if (settings.Has("device.id")) {
        const std::string configured = settings.GetString("device.id");
        // A configured value is taken without the IsIdentifier check, which lets "-1" through; an
        // empty one counts as not set.
        if (!configured.empty()) return configured;
    }
#ifdef __EMSCRIPTEN__
    // A page keeps its identifier in local storage, beside the save in IndexedDB.
    constexpr const char* kKey = "swipeblade.device_id";
    if (std::string stored = BrowserStorage::LocalGet(kKey); IsIdentifier(stored)) return stored;
    std::string fresh = NewIdentifier();
    if (!BrowserStorage::LocalSet(kKey, fresh)) {
        LogWarning("Device: the page may not keep an identifier");
        return "-1";
    }
    return fresh;
#endif
    const std::filesystem::path file = Device::identifierFile();
    std::ifstream in(file);
    std::string stored;
    // A missing or empty file falls through quietly to a new identifier; only a first line of the
    // wrong form is logged as damaged.
    if (in && std::getline(in, stored)) {
        if (IsIdentifier(stored)) return stored;
        LogWarning("Device: identifier file " + file.string() + " is damaged; making a new one");
    }
    std::string id = NewIdentifier();
    if (!WriteIdentifier(file, id)) {
        LogWarning("Device: cannot keep an identifier in " + file.string());
        return "-1";
    }
    return id;
}

// "zh_CN.UTF-8" -> "zh-CN"; "C" and "POSIX" say nothing.
std::string FromPosixLocale(std::string text) {
    // Cuts the encoding, the modifier and any further list entries: "de_DE@euro" becomes "de_DE"
    // and "C.UTF-8" becomes "C". Without such a mark find_first_of gives npos and the text stays
    // whole.
    text = text.substr(0, text.find_first_of(".@:"));
    if (text.empty() || text == "C" || text == "POSIX") return {};
    std::replace(text.begin(), text.end(), '_', '-');
    return text;
}

// Returns the held gamepad while it is attached; otherwise closes it and opens the first one that
// works, or returns null. The handle belongs to DeviceState, so callers must not close it.
SDL_GameController* Gamepad() {
    DeviceState& s = State();
    if (s.pad && SDL_GameControllerGetAttached(s.pad)) return s.pad;
    if (s.pad) SDL_GameControllerClose(s.pad);
    s.pad = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i) && (s.pad = SDL_GameControllerOpen(i))) break;
    }
    return s.pad;
}

}  // namespace

void Device::Vibrate() {
    // Counted before the gamepad is looked for, so the count also rises on a machine without one.
    ++State().vibrations;
    // The input module owns the game controller subsystem; without it there is no pad.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    // 0xC000 out of 0xFFFF runs both motors at about three quarters of full strength.
    if (SDL_GameController* pad = Gamepad()) SDL_GameControllerRumble(pad, 0xC000, 0xC000, kRumbleMs);
}

int Device::vibrationCount() { return State().vibrations; }

std::string Device::deviceUniqueIdentifier() {
    DeviceState& s = State();
    // Whatever comes back is cached, "-1" included, so a failed attempt is not repeated until
    // Reset.
    if (!s.identifier) s.identifier = LoadOrCreateIdentifier();
    return *s.identifier;
}

std::filesystem::path Device::identifierFile() { return Paths::dataDir() / "device_id"; }

std::string Device::systemLanguage() {
    const std::string configured = Settings::Get().GetString("device.language");
    if (!configured.empty()) return configured;
    // SDL returns one allocated list, ended by an entry whose language is null. The strings are
    // copied into `found` before the list is freed.
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string found;
        if (locales[0].language) {
            found = locales[0].language;
            if (locales[0].country) found += std::string("-") + locales[0].country;
        }
        SDL_free(locales);
        if (!found.empty()) return found;
    }
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string first = value;
        first = first.substr(0, first.find(':'));  // LANGUAGE is a list
        // A value that names no language, such as "C", moves on to the next variable: LANGUAGE "C"
        // with LANG "zh_CN.UTF-8" gives "zh-CN".
        if (std::string found = FromPosixLocale(first); !found.empty()) return found;
    }
    return {};
}

int Device::screenWidth() { return State().width; }
int Device::screenHeight() { return State().height; }

void Device::SetScreenSize(int width, int height) {
    // A size that is not positive in both directions is ignored and the previous one stays.
    if (width <= 0 || height <= 0) return;
    State().width = width;
    State().height = height;
}

ScreenRect Device::safeArea() {
    const DeviceState& s = State();
    if (s.safeArea) return *s.safeArea;
    // Built from the current size on each call, so it follows SetScreenSize; an area set by
    // SetSafeArea stays as given when the size changes.
    return ScreenRect{0.0f, 0.0f, float(s.width), float(s.height)};
}

void Device::SetSafeArea(const ScreenRect& area) { State().safeArea = area; }

bool Device::OpenUrl(const std::string& url) {
    const bool web = url.starts_with("https://") || url.starts_with("http://");
    // Refuses spaces and control characters. The unsigned char matters: UTF-8 bytes above 0x7f
    // would be negative in a signed char and be refused as well.
    const bool plain = std::all_of(url.begin(), url.end(), [](unsigned char c) { return c > 0x20 && c != 0x7f; });
    if (!web || !plain) {
        LogWarning("Not opening \"" + url + "\": only http and https addresses open in the browser");
        return false;
    }
    // Recorded before the browser is tried, so lastOpenedUrl holds the address even when SDL then
    // fails to open it.
    State().lastUrl = url;
    const Settings& settings = Settings::Get();
    if (settings.GetBool("headless") || !settings.GetBool("device.openUrl", true)) {
        LogInfo("Browser (not started here): " + url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        LogWarning("The browser cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

// The reference points into the shared state, so its text changes with the next accepted OpenUrl
// or a Reset; copy it to keep it.
const std::string& Device::lastOpenedUrl() { return State().lastUrl; }

void Device::HideSplash() { ++State().hideSplashCalls; }

int Device::hideSplashCount() { return State().hideSplashCalls; }

void Device::Reset() {
    DeviceState& s = State();
    // Must come before the assignment, which overwrites the only pointer to the open gamepad.
    if (s.pad) SDL_GameControllerClose(s.pad);
    s = DeviceState{};
}

}  // namespace engine
