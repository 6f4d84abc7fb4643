// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <fstream>

#include "platform/device/Device.h"
#include "platform/prefs/Paths.h"
#include "platform/prefs/Settings.h"

namespace {

using engine::Device;
namespace fs = std::filesystem;

// Checks the device identifier, vibration count, language, screen and safe area, and the opening
// of web addresses. Device is used through static calls, so its state would carry over from test
// to test. The fixture therefore gives it an empty data folder and cleared settings, and resets it
// before and after each test. Inside a test, Device::Reset plays the part of a new program run,
// while settings and files stay.
class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = engine::Paths::dataDir();
        // The process id keeps test runs that go on at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("device_test_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        engine::Paths::SetDataDir(dir);
        engine::Settings::Get().Clear();
        Device::Reset();
    }
    void TearDown() override {
        engine::Paths::SetDataDir(saved);
        engine::Settings::Get().Clear();
        Device::Reset();
        // Comes after the data folder is set back. It also removes the plain file that one test
        // puts at this path.
        fs::remove_all(dir);
    }
    fs::path saved, dir;
};

TEST_F(DeviceTest, IdentifierIsMadeOnceAndKeptForTheInstallation) {
    const std::string id = Device::deviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    // npos means that no character falls outside the lower-case hex digits.
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    Device::Reset();  // a new run
    // Equality after the reset shows that the identifier is kept in the data folder and not just
    // in memory.
    EXPECT_EQ(Device::deviceUniqueIdentifier(), id);
    fs::remove_all(dir);  // a new installation
    Device::Reset();
    EXPECT_NE(Device::deviceUniqueIdentifier(), id);
}

TEST_F(DeviceTest, DamagedIdentifierFileIsReplaced) {
    fs::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // identifier is asked for. It creates no folders, hence the call before it.
    std::ofstream(Device::identifierFile()) << "not an id\n";
    const std::string id = Device::deviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    std::string stored;
    std::getline(std::ifstream(Device::identifierFile()), stored);
    // The returned identifier must be the stored one, or the next run would see a different value.
    EXPECT_EQ(stored, id);
}

TEST_F(DeviceTest, NoIdentifierWhenTheSettingSaysSoOrNothingCanKeepIt) {
    engine::Settings::Get().Set("device.id", "-1");
    EXPECT_EQ(Device::deviceUniqueIdentifier(), "-1");
    EXPECT_FALSE(fs::exists(Device::identifierFile()));

    Device::Reset();
    // Text from the setting is returned as it stands and need not have the 32-digit form.
    engine::Settings::Get().Set("device.id", "kiosk-7");
    EXPECT_EQ(Device::deviceUniqueIdentifier(), "kiosk-7");

    Device::Reset();
    engine::Settings::Get().Clear();
    // A plain file now takes the folder's path, so no identifier file can be created below it. The
    // answer is then "-1" and not a fresh identifier that would change with each run.
    fs::create_directories(dir.parent_path());
    std::ofstream(dir) << "a file where the folder should be";
    EXPECT_EQ(Device::deviceUniqueIdentifier(), "-1");
}

TEST_F(DeviceTest, VibrationsAreCounted) {
    EXPECT_EQ(Device::vibrationCount(), 0);
    Device::Vibrate();
    Device::Vibrate();
    EXPECT_EQ(Device::vibrationCount(), 2);
}

TEST_F(DeviceTest, LanguageFromSettingElseFromTheSystem) {
    engine::Settings::Get().Set("device.language", "en-GB");
    EXPECT_EQ(Device::systemLanguage(), "en-GB");
    engine::Settings::Get().Clear();
    // SDL reads the same variables; either way a POSIX locale comes out in tag form.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(name);
    // The variables cleared above take precedence over LANG in a POSIX locale lookup, so LANG
    // decides only once they are gone.
    setenv("LANG", "zh_CN.UTF-8", 1);
    EXPECT_EQ(Device::systemLanguage().substr(0, 2), "zh");
    setenv("LANG", "C", 1);
    // The "C" locale names no language, so the result is empty.
    EXPECT_EQ(Device::systemLanguage(), "");
}

TEST_F(DeviceTest, SafeAreaFollowsTheScreenUntilSet) {
    EXPECT_EQ(Device::screenWidth(), 720);
    EXPECT_EQ(Device::screenHeight(), 1280);
    Device::SetScreenSize(1080, 2340);
    Device::SetScreenSize(0, 100);  // ignored
    // The zero width voids the whole call, so the height of 100 is not taken either.
    EXPECT_EQ(Device::safeArea(), (engine::ScreenRect{0, 0, 1080, 2340}));
    Device::SetSafeArea({0, 90, 1080, 2160});
    Device::SetScreenSize(1170, 2532);
    // A safe area set by hand is neither scaled nor widened when the screen size changes
    // afterwards.
    EXPECT_EQ(Device::safeArea(), (engine::ScreenRect{0, 90, 1080, 2160}));
}

}  // namespace

namespace {

// Links come from text files: only web addresses may reach the browser, and a test run never
// starts one (device.openUrl=false only records the address).
TEST_F(DeviceTest, OnlyWebAddressesOpen) {
    engine::Settings::Get().Set("device.openUrl", false);
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://swipeblade.example.com/privacy", true},
        {"http://swipeblade.example.com/agreement", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.com/a b", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // Clears the address of the previous case, so that a refused one is seen to leave the
        // record empty. The setting made above outlasts it.
        Device::Reset();
        EXPECT_EQ(Device::OpenUrl(c.url), c.opens) << c.url;
        EXPECT_EQ(Device::lastOpenedUrl(), c.opens ? c.url : "") << c.url;
    }
}

}  // namespace
