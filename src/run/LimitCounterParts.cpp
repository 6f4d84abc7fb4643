// SPDX-License-Identifier: MIT
#include "run/LimitCounterParts.h"

#include "audio/SoundManager.h"
#include "config/ConfigAssets.h"
#include "config/LanguageConfig.h"
#include "config/LocalizationManager.h"
#include "config/SystemLanguage.h"
#include "core/AppData.h"
#include "platform/anim/AnimatedProperties.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuild.h"
#include "run/PlayerControl.h"
#include "run/RunDlg.h"
#include "run/ScenesInfo.h"
#include "ui/UIManager.h"

namespace game {

// Supplies what the run's counters share: whether a limit may count, the effects of its warning
// and its end, and the widgets that show it. The hero, HUD, sound and dialogs are looked up anew
// on each call, and a missing one is passed over, so the helpers keep no state of their own. Build
// creates the dial and the hidden banner and returns pointers to them; HideBanner and ShowBanner
// then work on that banner.
bool LimitCounterParts::MayCount() {
    if (const PlayerControl* hero = PlayerControl::instance(); hero && (hero->dieBool || hero->stopBool)) return false;
    // The limit starts when play does: not behind the ready panel.
    const UIManager* ui = UIManager::instance();
    return !(ui && ui->GetDlg("ReadyDlg", Enums::DlgId::ReadyDlg, true));
}

bool LimitCounterParts::TargetsRemain() {
    const ScenesInfo* s = ScenesInfo::instance();
    // Without scene info there is nothing left to warn about, and the answer is false.
    return s && s->killEnemyNum < s->allKillEnemyNum;
}

bool LimitCounterParts::English() { return AppData::instance().languageType == Enums::LanguageType::English; }

void LimitCounterParts::ShowRedWarning(bool show) {
    if (RunDlg* hud = RunDlg::instance()) hud->ShowRedWarning(show);
}

void LimitCounterParts::Tick() {
    if (SoundManager* s = SoundManager::instance()) s->Play(Enums::SoundId::CountDown);
}

void LimitCounterParts::KillHero() {
    if (PlayerControl* hero = PlayerControl::instance()) hero->Die(true);
}

// A null image or an index outside the list changes nothing; a list of two takes only 0 and 1.
void LimitCounterParts::SetSprite(engine::Image* image, const std::vector<std::string>& list, int index) {
    if (image && index >= 0 && index < static_cast<int>(list.size()))
        image->SetSprite(list[static_cast<size_t>(index)]);
}

void LimitCounterParts::HideBanner(engine::Image* banner, const std::vector<std::string>& list) {
    if (!banner) return;
    // Entry 1 is the English sprite, entry 0 serves the other languages. With a single entry,
    // English keeps the sprite the banner already has.
    SetSprite(banner, list, English() ? 1 : 0);
    banner->gameObject().SetActive(false);
}

// The banner is inactive after Build and HideBanner, so it is switched on before its clip is asked
// for.
void LimitCounterParts::ShowBanner(engine::Image* banner, engine::Animation* bannerAnim) {
    if (banner) banner->gameObject().SetActive(true);
    if (bannerAnim) bannerAnim->Play("TimeOver");
}

std::string LimitCounterParts::BannerText(std::string_view key) {
    const LocalizationManager* manager = LocalizationManager::instance();
    // Before the manager has its table, the shared configuration supplies the text.
    const LanguageConfig& table =
        manager && manager->languageConfig ? *manager->languageConfig : ConfigAssets::SharedLoaded().languageConfig;
    const Enums::LanguageType type = AppData::instance().languageType;
    if (const std::string* found = table.GetString(key, ToSystemLanguage(type))) return *found;
    engine::LogWarning("no text for key " + std::string(key));
    // The key itself stands in for a missing text, so the banner is not blank and shows what is
    // lacking.
    return std::string(key);
}

LimitCounterParts::Widgets LimitCounterParts::Build(engine::World& world, engine::GameObject& root, const char* icon,
                                                    const char* overKey) {
    Widgets w;
    w.bg = &engine::CreateImage(world, "Bg", &root.transform(), "circle", {120, 120});
    // A dark dial under a light fill: the part used up reads at a glance, and the white
    // digits keep their outline over both.
    w.bg->SetColor(glm::vec4(0.08f, 0.14f, 0.28f, 0.75f));
    // 104 inside 120 leaves a rim of 8 of the dark dial around the fill.
    w.fill = &engine::CreateImage(world, "CountDownImg", &root.transform(), "circle", {104, 104});
    w.fill->SetType(engine::Image::Type::Filled);
    w.fill->SetFillMethod(engine::Image::FillMethod::Radial360);
    w.fill->SetColor(glm::vec4(0.35f, 0.75f, 1.0f, 0.85f));
    w.text = &engine::CreateText(world, "CountDownText", &root.transform(), "", 40, {120, 60});
    w.text->SetOutline(true);
    w.text->SetOutlineColor(glm::vec4(0.05f, 0.12f, 0.3f, 1.0f));
    w.text->SetOutlineWidth(3.0f);
    // The small icon tells the counters apart; it is not handed back, as nothing changes it later.
    engine::Image& kind = engine::CreateImage(world, "Kind", &root.transform(), icon, {40, 40}, {46, -44});
    kind.raycastTarget = false;
    w.anim = &root.AddComponent<engine::Animation>(std::initializer_list<std::string>{"Big"});
    // "Idle" puts the dial back to its size once a pulse is over.
    w.anim->AddClip(engine::AnimationLibrary::instance().FindClip("CounterIdle"), "Idle");
    w.banner = &engine::CreateImage(world, "TimeOver", &root.transform(), "panel_dark", {460, 140}, {0, -420});
    // The text is looked up once, in the language set when the counter is built.
    engine::CreateText(world, "Text", &w.banner->transform(), BannerText(overKey), 56, {440, 120});
    // The banner's clip fades it in and out as a whole, text and all.
    engine::CanvasGroup* fade = &w.banner->gameObject().AddComponent<engine::CanvasGroup>();
    // The clip drives the fade through the name "alpha", so the name here must match the clip's.
    // The callback holds a plain pointer to the group, which sits on the same object and must stay
    // there as long as the clip can play.
    engine::AnimatedProperties::On(w.banner->gameObject()).Register("alpha", [fade](float a) { fade->SetAlpha(a); });
    w.bannerAnim =
        &w.banner->gameObject().AddComponent<engine::Animation>(std::initializer_list<std::string>{"TimeOver"});
    // Hidden only after its parts are in place; ShowBanner brings it back.
    w.banner->gameObject().SetActive(false);
    return w;
}

}  // namespace game
