// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/scene/World.h"
#include "platform/sdk/AdSdkStandIn.h"
#include "platform/sdk/SdkTestSupport.h"
#include "services/SDKControl.h"

namespace {

using game::StatisticsEvent;

// Checks the id, name and JSON text that each kind of statistics event is built with, and that
// SDKControl hands events and level statuses to its listeners. The first test walks a table and
// compares the dumped JSON as text, so key order matters as much as the values. The second plugs
// two recording lambdas into the shared control, sends one event and one level status, and looks
// at what arrived.
TEST(StatisticsEventTest, EveryEventHasItsIdNameAndTextValues) {
    struct Case {
        StatisticsEvent event;
        const char* id;
        const char* name;
        const char* value;
    };
    const Case cases[] = {
        {StatisticsEvent::AdWatch(StatisticsEvent::AdUnit::additiveAD, true), "5", "adWatch",
         R"({"adUnit":"additiveAD","adComplete":"complete"})"},
        {StatisticsEvent::AdWatch(StatisticsEvent::AdUnit::signInAD, false), "5", "adWatch",
         R"({"adUnit":"signInAD","adComplete":"incomplete"})"},
        {StatisticsEvent::BuyEffect(3), "5", "buyEffeft", R"({"buyEffeft":"3"})"},
        {StatisticsEvent::SkinUnlock(2), "5", "skinUnlock", R"({"skin":"2"})"},
        {StatisticsEvent::BuyWeapon(6), "5", "buyWeapon", R"({"buyWeapon":"6"})"},
        {StatisticsEvent::Revive(false), "5", "Revive", R"({"Revive":"showRevive"})"},
        {StatisticsEvent::Revive(true), "5", "Revive", R"({"Revive":"clickRevive"})"},
        {StatisticsEvent::SignIn(4, false), "5", "signIn", R"({"signInDay":"4"})"},
        {StatisticsEvent::SignIn(7, true), "5", "signIn",
         R"({"signInDay":"7","adUnit":"signInAD","adComplete":"complete"})"},
        {StatisticsEvent::UpgradeTaken(StatisticsEvent::Upgrade::atk, 12), "5", "atk", R"({"atk":"12"})"},
        {StatisticsEvent::UpgradeTaken(StatisticsEvent::Upgrade::hp, 3), "5", "hp", R"({"hp":"3"})"},
        {StatisticsEvent::UpgradeTaken(StatisticsEvent::Upgrade::offLine, 9), "5", "offLine", R"({"offLine":"9"})"},
        {StatisticsEvent::Event2(), "6", "event_2", R"({"event_2":"1"})"},
        {StatisticsEvent::Event7(1), "6", "event_7", R"({"event_7":"1"})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.event.id, c.id) << c.name;
        EXPECT_EQ(c.event.name, c.name);
        // dump() without an indent writes no spaces, so the expected text has to be compact.
        // Numbers travel as strings: BuyWeapon(6) must give "6" in quotes, not a bare 6.
        EXPECT_EQ(c.event.value.dump(), c.value) << c.name;
    }
}

TEST(StatisticsEventTest, SDKControlPassesStatisticsOnWithoutTouchingTheBridge) {
    sdktest::ScopedSandbox sandbox;
    engine::World world;
    SDKControl& control = *SDKControl::Instance();
    std::vector<StatisticsEvent> seen;
    std::vector<std::pair<int, SDKs::LevelStatus>> levels;
    control.statisticsListener = [&](const StatisticsEvent& e) { seen.push_back(e); };
    control.levelListener = [&](int level, SDKs::LevelStatus status) { levels.emplace_back(level, status); };
    // No frame is stepped between these calls and the checks, so the listeners have to be called
    // before the two methods return.
    control.DoStatisticsEvent(StatisticsEvent::Revive(true));
    control.DoStatisticsLevel(1, SDKs::LevelStatus::Start);
    // This stops the test on a wrong count, so seen[0] below is not read from an empty vector.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].name, "Revive");
    EXPECT_EQ(levels, (std::vector<std::pair<int, SDKs::LevelStatus>>{{1, SDKs::LevelStatus::Start}}));
    EXPECT_EQ(world.Service<engine::AdSdkStandIn>().overlay(), nullptr) << "nothing was shown";
}

}  // namespace
