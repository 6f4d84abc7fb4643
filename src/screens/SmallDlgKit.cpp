// SPDX-License-Identifier: MIT
#include "screens/SmallDlgKit.h"

#include "config/ConfigAssets.h"
#include "config/LanguageConfig.h"
#include "config/LocalizationManager.h"
#include "config/SystemLanguage.h"
#include "core/AppData.h"
#include "platform/anim/Animation.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuild.h"
#include "ui/RunScreenKit.h"
#include "ui/UIManager.h"

namespace game {

// Gives the small dialogs their texts, their frame and their way of closing. TableText reads the
// language of the save record at the moment of the call, from the manager's table or else the
// shipped one, and KeyedText calls it when its label is enabled. BuildSmallDlgFrame puts the
// ribbon, the body and the close button on the common dialog frame and returns the parts its
// caller needs. CloseLater is the shared end of a dialog: wait, play "CenterOut", hide.
std::string TableText(std::string_view key) {
    const LocalizationManager* manager = LocalizationManager::instance();
    const LanguageConfig& table =
        manager && manager->languageConfig ? *manager->languageConfig : ConfigAssets::SharedLoaded().languageConfig;
    const Enums::LanguageType type = AppData::instance().languageType;
    if (const std::string* found = table.GetString(key, ToSystemLanguage(type))) return *found;
    engine::LogWarning("no text for key " + std::string(key) + " in " + std::string(EnumName(type)));
    return std::string(key);
}

// The words are looked up again at each enabling, so a change of language reaches a label when it
// is next enabled; one that stays enabled keeps its old words.
void KeyedText::OnEnable() {
    if (auto* label = GetComponent<engine::Text>()) label->SetText(TableText(key));
}

engine::Text& MakeKeyedLabel(engine::Transform* parent, std::string name, std::string key, float fontSize,
                             glm::vec2 size, glm::vec2 position, glm::vec4 color) {
    engine::Text& text = MakeText(parent, std::move(name), "", fontSize, size, position, color);
    // The label starts blank and gets its words at an enabling that comes after the key is set.
    text.gameObject().AddComponent<KeyedText>().key = std::move(key);
    return text;
}

SmallDlgFrame BuildSmallDlgFrame(engine::GameObject& root, glm::vec2 panelSize, std::string titleKey,
                                 std::string bodyKey, std::function<void(engine::GameObject&)> click) {
    const DialogFrame frame = BuildDialogFrame(root, panelSize, {0, 20});
    engine::World& world = root.world();
    engine::Transform* panel = &frame.panel->transform();
    SmallDlgFrame out;
    out.panel = frame.panel;
    out.anim = frame.anim;
    const float top = panelSize.y / 2.0f;
    engine::Image& ribbon = engine::CreateImage(world, "Ribbon", panel, "title_ribbon", {500, 122}, {0, top - 20});
    MakeKeyedLabel(&ribbon.transform(), "Title", std::move(titleKey), 52, {420, 78}, {0, 10},
                   glm::vec4(1.0f, 0.98f, 0.9f, 1.0f));
    // With an empty key no label is made and out.body stays null, so a caller that changes the
    // body has to test it.
    if (!bodyKey.empty())
        out.body = &MakeKeyedLabel(panel, "Body", std::move(bodyKey), 36, {panelSize.x - 80, 120}, {0, 40},
                                   glm::vec4(1.0f, 0.93f, 0.78f, 1.0f));
    // Placed from the panel's centre: on a panel of 640 x 600, top is 300 and the button stands at
    // {290, 270}, over the top right corner.
    out.closeBtn = &MakeButton(panel, "CloseBtn", "btn_round_red", Enums::TextKey::NO, {84, 84},
                               {panelSize.x / 2.0f - 30, top - 30});
    engine::Image& cross =
        engine::CreateImage(world, "Cross", &out.closeBtn->transform(), "icon_close", {46, 46}, {0, 0});
    cross.raycastTarget = false;
    out.closeBtn->AddListener(std::move(click));
    return out;
}

// The caller keeps the result and hands it to RestoreHeroPreview, so a preview that was already
// hidden is not switched on by closing the dialog.
bool HideHeroPreview() {
    UIManager* ui = UIManager::instance();
    if (!ui || !ui->rewardPlayer || !ui->rewardPlayer->activeSelf()) return false;
    ui->ShowRewardPlayer(false);
    return true;
}

void RestoreHeroPreview(bool& hidden) {
    if (!hidden) return;
    // Clearing the caller's flag makes a second call do nothing.
    hidden = false;
    if (UIManager* ui = UIManager::instance()) ui->ShowRewardPlayer(true);
}

// The routine reads anim again after each wait, so it has to be run by an object that does not
// outlive the animation. Without an animation it hides the dialog as soon as the wait is over, and
// an empty hide is allowed.
engine::Routine CloseLater(engine::Animation* anim, float seconds, std::function<void()> hide) {
    if (seconds > 0.0f) co_await engine::WaitForSecondsRealtime{seconds};
    if (anim) {
        anim->Stop();
        anim->Play("CenterOut");
    }
    while (anim && anim->IsPlaying("CenterOut")) co_await engine::NextFrame{};
    if (hide) hide();
}

}  // namespace game
