// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "config/LanguageConfig.h"
#include "config/LanguageText.h"
#include "config/LocalizationManager.h"
#include "config/LocalizationText.h"
#include "core/EventManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"

namespace {

using game::SystemLanguage;

TEST(LocalizationTest, FirstRowOfAKeyWinsAndMissingLanguagesAnswerNone) {
    LanguageConfig table;
    ASSERT_TRUE(table.ReSetData({"Key", "Chinese", "English"}, {
                                                                   {"OK", "确定", "OK"},
                                                                   {"OK", "好", "Fine"},
                                                                   {"Next", "下一关"},
                                                                   {"Home", "", "Home"},
                                                               }));
    // The lookup is built from the imported rows, so this call follows ReSetData and comes before
    // the first GetString.
    table.InitDic();
    ASSERT_EQ(table.list.size(), 4u);  // every row is kept; the lookup skips the later key
    ASSERT_NE(table.GetString("OK", SystemLanguage::Chinese), nullptr);
    EXPECT_EQ(*table.GetString("OK", SystemLanguage::Chinese), "确定");
    EXPECT_EQ(*table.GetString("OK", SystemLanguage::English), "OK");
    EXPECT_EQ(*table.GetString("Next", SystemLanguage::Chinese), "下一关");
    // The "Next" row stops after its Chinese cell. The import accepts that, and the missing text
    // answers null just as an empty cell does.
    EXPECT_EQ(table.GetString("Next", SystemLanguage::English), nullptr);
    EXPECT_EQ(table.GetString("Home", SystemLanguage::Chinese), nullptr);  // an empty cell is no text
    // Japanese is a known language but has no column in this header, so the answer is null and not
    // a text in another language.
    EXPECT_EQ(table.GetString("OK", SystemLanguage::Japanese), nullptr);
    EXPECT_EQ(table.GetString("Missing", SystemLanguage::Chinese), nullptr);
}

TEST(LocalizationTest, HeaderMustNameLanguages) {
    LanguageConfig table;
    EXPECT_FALSE(table.ReSetData({"Key", "Chinese", "english"}, {{"OK", "确定", "OK"}}));  // case-sensitive
    // Row -1 stands for the header itself, and column 2 is where "english" sits. No rows are
    // imported after a header error.
    EXPECT_EQ(table.lastError().row, -1);
    EXPECT_EQ(table.lastError().column, 2);
    EXPECT_TRUE(table.list.empty());
    // A cell beyond the named languages has no language to go to.
    EXPECT_FALSE(table.ReSetData({"Key", "Chinese"}, {{"OK", "确定"}, {"Next", "下一关", "Next"}}));
    EXPECT_EQ(table.lastError().row, 1);
    // The first row was already imported when the second failed on its third cell, so it stays.
    EXPECT_EQ(table.list.size(), 1u);
}

TEST(LocalizationTest, LocaleNamesMapToLanguages) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // The region and encoding parts do not matter, and both "-" and "_" end the language part:
    // "zh_TW.UTF-8" is read as "zh". An empty or unlisted name gives Unknown, not a default
    // language.
    const Case cases[] = {{"zh-CN", SystemLanguage::Chinese}, {"zh_TW.UTF-8", SystemLanguage::Chinese},
                          {"en", SystemLanguage::English},    {"en-GB", SystemLanguage::English},
                          {"", SystemLanguage::Unknown},      {"xx", SystemLanguage::Unknown}};
    for (const Case& c : cases) EXPECT_EQ(LocalizationManager::FromLocaleName(c.locale), c.language) << c.locale;
}

// The fixture replaces the language sources and the label writer with functions that work on its
// own members, so a test changes the save language by assigning `language` and reads the written
// labels from `written`.
class LanguageTextTest : public testing::Test {
protected:
    void SetUp() override {
        // "Home" has no English cell on purpose; the test of a key without a text depends on it.
        ASSERT_TRUE(table.ReSetData({"Key", "Chinese", "English"}, {{"PLAY", "开始", "Play"}, {"Home", "主页"}}));
        table.InitDic();
        LocalizationManager::SetSystemLanguageSource([] { return SystemLanguage::English; });
        LanguageText::SetLanguageSource([this] { return language; });
        // Records "object=text" in place of touching a widget, which lets the tests check both the
        // order and the number of writes.
        LanguageText::SetLabelWriter([this](engine::GameObject& object, const std::string& text) {
            written.push_back(object.name() + "=" + text);
        });
    }
    void TearDown() override {
        // The hooks outlive a single test and two of them capture `this`, so they must be cleared
        // before the fixture is destroyed.
        LocalizationManager::SetSystemLanguageSource(nullptr);
        LanguageText::SetLanguageSource(nullptr);
        LanguageText::SetLabelWriter(nullptr);
    }

    // The text service of the scene, answering from `table`.
    LocalizationManager& CreateManager() {
        auto& object = engine::GameObject::Create(world, "Localization");
        // The component is added while the object is inactive, so languageConfig is set before
        // activation lets the manager start. The labels below get their textKey in the same way.
        object.SetActive(false);
        auto& manager = object.AddComponent<LocalizationManager>();
        manager.languageConfig = &table;
        object.SetActive(true);
        return manager;
    }

    LanguageConfig table;
    Enums::LanguageType language = Enums::LanguageType::Chinese;
    std::vector<std::string> written;
    // Declared last and so destroyed first: the scene objects go away while the table that the
    // manager points to still exists.
    engine::World world;
};

TEST_F(LanguageTextTest, LabelTakesTheSaveLanguageOnEveryEnable) {
    auto& manager = CreateManager();
    EXPECT_EQ(LocalizationManager::instance(), &manager);
    // The two languages differ here, which shows that the manager follows the system source while
    // LanguageText follows the save: the same key gives "Play" from one and "开始" from the other.
    EXPECT_EQ(manager.language, SystemLanguage::English);  // the device's, not the save's
    ASSERT_NE(manager.GetString("PLAY"), nullptr);
    EXPECT_EQ(*manager.GetString("PLAY"), "Play");

    auto& label = engine::GameObject::Create(world, "PlayLabel");
    label.SetActive(false);
    auto& text = label.AddComponent<LanguageText>();
    text.textKey = Enums::TextKey::PLAY;
    label.SetActive(true);
    EXPECT_EQ(text.text(), "开始");

    language = Enums::LanguageType::English;
    // Assigning `language` does not notify the label. The text changes when the object is enabled
    // again.
    label.SetActive(false);
    label.SetActive(true);
    EXPECT_EQ(text.text(), "Play");
    EXPECT_EQ(written, (std::vector<std::string>{"PlayLabel=开始", "PlayLabel=Play"}));

    // Without a writer of its own the text goes to the object's label widget.
    LanguageText::SetLabelWriter(nullptr);
    auto& widgetObject = engine::GameObject::Create(world, "Widget");
    widgetObject.SetActive(false);
    auto& widget = widgetObject.AddComponent<engine::Text>();
    widgetObject.AddComponent<LanguageText>().textKey = Enums::TextKey::PLAY;
    widgetObject.SetActive(true);
    EXPECT_EQ(widget.text(), "Play");
    // The recorder is put back before the next check, since a wrong write for "Home" would
    // otherwise go unseen.
    LanguageText::SetLabelWriter([this](engine::GameObject& object, const std::string& shown) {
        written.push_back(object.name() + "=" + shown);
    });

    // A key without a text in the language leaves the label alone.
    auto& home = engine::GameObject::Create(world, "HomeLabel");
    home.SetActive(false);
    home.AddComponent<LanguageText>().textKey = Enums::TextKey::Home;
    home.SetActive(true);
    // The language is still English, for which "Home" has no text. The count stays at the two
    // earlier writes, as the widget's text bypassed the recorder.
    EXPECT_EQ(written.size(), 2u);
}

TEST_F(LanguageTextTest, LanguageChangeEventRefreshesEnabledTexts) {
    auto& busObject = engine::GameObject::Create(world, "EventManager");
    // The bus is created before the label, because the texts register with it when they are
    // enabled.
    auto& bus = busObject.AddComponent<EventManager>();
    ASSERT_EQ(EventManager::instance(), &bus);
    CreateManager();

    auto& label = engine::GameObject::Create(world, "PlayLabel");
    label.SetActive(false);
    label.AddComponent<LanguageText>().textKey = Enums::TextKey::PLAY;
    auto& widget = label.AddComponent<LocalizationText>();
    label.SetActive(true);
    // One listener is LanguageText and the other is LocalizationText, both on the same object.
    EXPECT_EQ(bus.CountOf(EventKey::EventLanguageChange), 2u);

    language = Enums::LanguageType::English;
    bus.TriggerEvent(EventKey::EventLanguageChange);
    // One write came from enabling the label and one from the event. LocalizationText adds none
    // through this writer.
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written.back(), "PlayLabel=Play");

    widget.SetText("HOME");
    EXPECT_EQ(widget.keyStr, "HOME");
    // Disabled texts leave the bus, so a later change cannot reach a hidden label.
    label.SetActive(false);
    // Disabling the object must remove both of its listeners; one left over would still be called
    // by the event below.
    EXPECT_EQ(bus.CountOf(EventKey::EventLanguageChange), 0u);
    const std::size_t before = written.size();
    language = Enums::LanguageType::Chinese;
    bus.TriggerEvent(EventKey::EventLanguageChange);
    EXPECT_EQ(written.size(), before);
}

}  // namespace
