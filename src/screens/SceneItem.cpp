// SPDX-License-Identifier: MIT
#include "screens/SceneItem.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "audio/SoundManager.h"
#include "core/AppData.h"
#include "platform/anim/Animation.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuild.h"
#include "run/RunStarter.h"
#include "screens/MainLayer.h"
#include "screens/SmallDlgKit.h"
#include "services/SDKControl.h"
#include "ui/RunScreenKit.h"
#include "ui/UIManager.h"

namespace {

// Runs one scene card of the home screen: its progress, its locked or open look, its unlocking and
// the start of its next level. Init puts the card in the open look, then UnLock covers it again if
// the scene is locked and, if its turn has come, leads through the lock animation to FinishUnlock,
// which records the unlock in AppData. The cards share MainLayer's unLockSceneIng: UnLock sets it,
// FinishUnlock clears it, and in between BtnClick starts no level. Reads of the saved lists are
// bounds-checked, because a list may be shorter than the number of scenes.
int Entry(const std::vector<int>& list, int i, int fallback = 0) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : fallback;
}

// A scene outside the saved list counts as locked.
bool Unlocked(const AppData& data, int scene) {
    return scene >= 0 && scene < static_cast<int>(data.unLockScenesBool.size()) &&
           data.unLockScenesBool[static_cast<std::size_t>(scene)];
}

// Missing entries read as 0 won of 60, so a scene without saved data is not complete.
bool Complete(const AppData& data, int scene) {
    return Entry(data.scenesLevelOK, scene) >= Entry(data.scenesLevelAll, scene, 60);
}

// Card colours by scene: forest, snow, office, desert.
constexpr glm::vec4 kTint[SceneItem::kSceneCount] = {
    {0.55f, 0.92f, 0.5f, 1.0f}, {0.62f, 0.86f, 1.0f, 1.0f}, {0.82f, 0.7f, 1.0f, 1.0f}, {1.0f, 0.8f, 0.5f, 1.0f}};
// Indexed by scene, for the card, its cover and the name in OnLockSelect's tip; the order must
// match the scene indices.
constexpr Enums::TextKey kName[SceneItem::kSceneCount] = {Enums::TextKey::DENSE_FORESTS,
                                                          Enums::TextKey::SNOWY_CHRISTMAS, Enums::TextKey::MINI_OFFICE,
                                                          Enums::TextKey::WILD_DESERT};

}  // namespace

// Looks AppData up on first use and keeps the pointer; one that is already set is used as it is.
AppData& SceneItem::Data() {
    if (!_thisAppData) _thisAppData = &AppData::instance();
    return *_thisAppData;
}

// The count is held within the total for display: 63 won of 60 shows as "60/60", and a negative
// count as 0. The total must not be negative, or the clamp has no valid range.
std::string SceneItem::Progress(const AppData& data, int scene) {
    const int total = Entry(data.scenesLevelAll, scene, 60);
    const int won = std::clamp(Entry(data.scenesLevelOK, scene), 0, total);
    return std::to_string(won) + "/" + std::to_string(total);
}

int SceneItem::FirstLevel(const AppData& data, int scene) { return data.SceneFirstLevel(scene); }

// With a first level of 61 and 60 levels, 0 won gives 61, 12 won give 73, and 60 won give 120, not
// 121, which would lie outside the scene.
int SceneItem::NextLevel(const AppData& data, int scene) {
    const int total = Entry(data.scenesLevelAll, scene, 60);
    const int won = std::max(0, Entry(data.scenesLevelOK, scene));
    // A completed scene replays its last level.
    if (won >= total) return FirstLevel(data, scene) + total - 1;
    return FirstLevel(data, scene) + won;
}

// Scene 0 is open whatever its saved flag says, so there is always a scene to play.
bool SceneItem::IsOpen(const AppData& data, int scene) { return scene == 0 || Unlocked(data, scene); }

// Scene 2, for example, is due when its own flag is still false and scene 1 has all its levels
// won. Scene 0 has no scene before it and is never due.
bool SceneItem::IsUnlockDue(const AppData& data, int scene) {
    return scene > 0 && scene < kSceneCount && !Unlocked(data, scene) && Complete(data, scene - 1);
}

void SceneItem::Init() {
    game::SetShown(unLockEff, false);
    if (lockAnim) game::SetShown(&lockAnim->gameObject(), false);
    game::SetShown(playBtn, true);
    game::SetText(leveNum, Progress(Data(), index));
    UnLock();
}

// Has three outcomes: an open scene keeps the look Init gave it, a locked one gets its cover, and
// a locked one that is due also starts unlocking. Init must run first, since nothing here takes an
// old cover away from an open scene.
void SceneItem::UnLock() {
    AppData& data = Data();
    game::SetShown(&gameObject(), true);
    if (IsOpen(data, index)) return;
    game::SetShown(playBtn, false);
    if (lockAnim) game::SetShown(&lockAnim->gameObject(), true);
    if (!IsUnlockDue(data, index)) return;
    MainLayer* home = MainLayer::instance();
    // One unlock at a time; a second one due waits for the next refresh.
    if (home && home->unLockSceneIng) return;
    // Set before either path below, since both end in FinishUnlock, which clears it.
    if (home) home->unLockSceneIng = true;
    // Without a lock animation, or while the card is not active on screen, there is nothing to
    // wait for, so the unlock is recorded at once.
    if (!lockAnim || !gameObject().activeInHierarchy()) {
        FinishUnlock();
        return;
    }
    lockAnim->Stop();
    lockAnim->Play("LockAnim2");
    // The animation ends some time later, when the card may be gone; the Ref is checked before
    // use.
    engine::Ref<SceneItem> self(this);
    StartCoroutine(UIManager::AnimListener(lockAnim, "LockAnim2", [self] {
        if (SceneItem* item = self.Get()) item->FinishUnlock();
    }));
}

void SceneItem::FinishUnlock() {
    AppData& data = Data();
    // The first level of the new scene, whatever level was played last.
    data.lv_Id = FirstLevel(data, index);
    // An index outside the list is skipped, not added, so no flag changes for it.
    if (index >= 0 && index < static_cast<int>(data.unLockScenesBool.size()))
        data.unLockScenesBool[static_cast<std::size_t>(index)] = true;
    if (MainLayer* home = MainLayer::instance()) home->unLockSceneIng = false;
    if (unLockEff) {
        game::SetShown(unLockEff, true);
        if (auto* anim = unLockEff->GetComponent<engine::Animation>()) anim->Play("SceneUnlockEff");
    }
    if (lockAnim) game::SetShown(&lockAnim->gameObject(), false);
    game::SetShown(playBtn, true);
}

void SceneItem::OnLockSelect() {
    if (SoundManager* sound = SoundManager::instance()) sound->Play(Enums::SoundId::UIBtn);
    // Say what opens it: the scene before it, cleared to its last level.
    const int before = index - 1;
    std::string tip = game::TableText("Scene_Locked_Tip");
    const std::string name =
        before >= 0 && before < kSceneCount ? game::TableText(game::EnumName(kName[before])) : std::string();
    // Replaces the three characters of the first "{0}" with the name; a text without the
    // placeholder is shown unchanged. On the card with index 2 the name is that of scene 1.
    if (const auto at = tip.find("{0}"); at != std::string::npos) tip.replace(at, 3, name);
    MainLayer::ShowTip(tip);
}

// Starts the scene's next level unless an unlock is running or the scene is locked. The ad flag
// and the level list are reset before those checks, so even a refused press resets them.
void SceneItem::BtnClick() {
    if (SDKControl* sdk = SDKControl::sInstance()) sdk->videoAdPlayingBool = false;
    lvNumList.clear();
    if (MainLayer* home = MainLayer::instance(); home && home->unLockSceneIng) {
        engine::LogInfo("正在播放解锁动画..");
        return;
    }
    AppData& data = Data();
    if (!IsOpen(data, index)) return;
    // The flag is set before the event is sent, and while it stays set later presses send no
    // event.
    if (!data.firstGame) {
        data.firstGame = true;
        SDKControl::Instance()->DoStatisticsEvent(game::StatisticsEvent::Event7(index));
    }
    // Both are refreshed from AppData before the run starts, so they describe this scene and not
    // the one played before.
    lvNum = Entry(data.scenesLevelAll, index, 60);
    bossLv = data.SceneBossLevels(index);
    if (SoundManager* sound = SoundManager::instance()) sound->Play(Enums::SoundId::UIBtn);
    game::RunStarter::Start(NextLevel(data, index));
}

// Creates the widgets but does not read the progress; the card shows the "0/60" placeholder until
// Init runs. Only the colour and the name use the clamped `k`: a scene past the end borrows the
// last ones but keeps its own number and index.
SceneItem& SceneItem::Build(engine::World& world, engine::Transform* parent, int scene, glm::vec2 position) {
    const int k = std::clamp(scene, 0, kSceneCount - 1);
    const glm::vec2 size{170, 150};
    engine::GameObject& root =
        engine::CreateUIObject(world, "SceneItem" + std::to_string(scene), parent, size, position);
    SceneItem& item = root.AddComponent<SceneItem>();
    item.index = scene;
    engine::Transform* t = &root.transform();
    engine::Ref<SceneItem> self(&item);

    engine::Image& card = engine::CreateImage(world, "Card", t, "card", size);
    card.SetColor(kTint[k]);
    card.raycastTarget = false;
    engine::Image& badge = engine::CreateImage(world, "Badge", t, "btn_round_yellow", {40, 40}, {-60, 48});
    badge.raycastTarget = false;
    // Scenes count from 0 in the code and from 1 on the badge.
    game::MakeText(&badge.transform(), "Number", std::to_string(scene + 1), 24, {40, 40});
    game::MakeLabel(t, "Name", kName[k], 22, {116, 58}, {20, 44});
    engine::Image& star = engine::CreateImage(world, "Star", t, "icon_star", {30, 30}, {-52, 2});
    star.raycastTarget = false;
    item.leveNum = &game::MakeText(t, "LeveNum", "0/60", 26, {100, 36}, {12, 2});

    engine::Button& play = game::MakeButton(t, "PlayBtn" + std::to_string(scene), "btn_green", Enums::TextKey::PLAY,
                                            {150, 56}, {0, -42}, "icon_play");
    play.AddListener([self](engine::GameObject&) {
        if (SceneItem* it = self.Get()) it->BtnClick();
    });
    item.playBtn = &play.gameObject();

    // The cover of a locked scene; tapping it tells the scene is not open.
    engine::Button& lock = engine::CreateButton(world, "LockBtn" + std::to_string(scene), t, "card_locked", "", size);
    game::AddAnimatedGroup(lock.gameObject());
    engine::Image& padlock = engine::CreateImage(world, "Lock", &lock.transform(), "icon_lock", {56, 56}, {0, -30});
    // Keeps the padlock out of hit testing, so a tap on it reaches the cover button it sits on.
    padlock.raycastTarget = false;
    game::MakeLabel(&lock.transform(), "Name", kName[k], 22, {150, 58}, {0, 36}, glm::vec4(0.9f, 0.9f, 0.95f, 1.0f));
    lock.AddListener([self](engine::GameObject&) {
        if (SceneItem* it = self.Get()) it->OnLockSelect();
    });
    // The clip name must match the one UnLock plays and waits for; FinishUnlock depends on
    // "SceneUnlockEff" below in the same way.
    item.lockAnim = &lock.gameObject().AddComponent<engine::Animation>(std::initializer_list<std::string>{"LockAnim2"});
    lock.gameObject().SetActive(false);

    engine::Image& glow = engine::CreateImage(world, "UnLockEff", t, "ring", {150, 150});
    glow.SetColor(glm::vec4(1.0f, 0.95f, 0.5f, 1.0f));
    glow.raycastTarget = false;
    game::AddAnimatedGroup(glow.gameObject());
    glow.gameObject().AddComponent<engine::Animation>(std::initializer_list<std::string>{"SceneUnlockEff"});
    item.unLockEff = &glow.gameObject();
    // The glow stays hidden until FinishUnlock shows it, and Init hides it again on the next
    // refresh.
    glow.gameObject().SetActive(false);
    return item;
}
