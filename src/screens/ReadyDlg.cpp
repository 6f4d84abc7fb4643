// SPDX-License-Identifier: MIT
#include "screens/ReadyDlg.h"

#include <algorithm>

#include "core/AppData.h"
#include "enemies/EnemyPool.h"
#include "platform/anim/Animation.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuild.h"
#include "run/PlayerControl.h"
#include "run/ScenesInfo.h"
#include "screens/ReadyItem.h"
#include "screens/TopLevelsDlg.h"
#include "ui/RunScreenKit.h"
#include "ui/UIManager.h"

namespace {

// Presents a level's number, its limit and a tally of its enemies, and holds hero and enemies
// still until it has gone. OnShow fills in the data, then brings the panel in at once or waits for
// the TopLevelsDlg banner to fade. Update handles that wait and then counts frames in ShowTime.
// Back and touches do not close the panel themselves: they push showTime2 to its limit, so leaving
// always goes through ShowTime, whose closing clip ends by releasing play and hiding the dialog.
engine::Ref<ReadyDlg>& Instance() {
    static engine::Ref<ReadyDlg> instance;
    return instance;
}

// The step from one row to the next. Rows are drawn 10 units shorter, so row 2 sits at y = -184,
// is 82 high and leaves a gap of 10.
constexpr float kRowHeight = 92.0f;

// The panel holds the hero and the enemies while it stands over the board.
void SetPlay(bool live) {
    // Either one may be absent and is then skipped.
    if (EnemyPool* pool = EnemyPool::instance()) pool->aiMoveBool = live;
    if (PlayerControl* hero = PlayerControl::instance()) hero->gameStart = live;
}

}  // namespace

ReadyDlg* ReadyDlg::instance() { return Instance().Get(); }

ReadyDlg::~ReadyDlg() = default;

void ReadyDlg::Awake() { Instance() = this; }

// Lets go only if this dialog is still the registered one, so a newer dialog's registration
// survives the old one's destruction.
void ReadyDlg::OnDestroy() {
    if (Instance().Get() == this) Instance() = engine::Ref<ReadyDlg>();
}

void ReadyDlg::OnShow(const nlohmann::json& obj) {
    // Raised for the showing; the end of ShowTime's closing clip sets it back to 2.
    if (uiCamera) uiCamera->depth = 10.0f;
    const ScenesInfo* scenes = ScenesInfo::instance();
    // gameTypeId picks the sprite and timeNum the figure beside it: 1 with the step count, or 0
    // with the time. Without a scene it falls back to type 0 and a limit of 0.
    if (scenes && scenes->gameType == Enums::GameType::steps) {
        gameTypeId = 1;
        timeNum = scenes->steps;
    } else {
        gameTypeId = 0;
        timeNum = scenes ? scenes->allTime : 0;
    }
    const std::string prefix = game::IsEnglish() ? "Level:" : "关卡:";
    game::SetText(lv, prefix + std::to_string(game::LevelInScene(AppData::instance().lv_Id)));
    game::SetText(timeText, std::to_string(timeNum));
    // With no sprite for this type, the image keeps the one it has.
    if (gameType && gameTypeId < static_cast<int>(gameTypeSprite.size())) {
        gameType->SetSprite(gameTypeSprite[static_cast<std::size_t>(gameTypeId)]);
        gameType->SetNativeSize();
    }
    // Two parallel lists, kinds in order of first appearance and their counts: ids 3, 5, 3 become
    // types 3, 5 and counts 2, 1. CreateItem reads them by the same index.
    aIEnemyIdListType.clear();
    aIEnemyIdListNum.clear();
    const std::vector<int> kinds = scenes ? scenes->aIEnemyIdList : std::vector<int>{};
    for (int kind : kinds) {
        auto it = std::find(aIEnemyIdListType.begin(), aIEnemyIdListType.end(), kind);
        if (it == aIEnemyIdListType.end()) {
            aIEnemyIdListType.push_back(kind);
            aIEnemyIdListNum.push_back(1);
        } else {
            aIEnemyIdListNum[static_cast<std::size_t>(it - aIEnemyIdListType.begin())] += 1;
        }
    }
    SetPlay(false);
    BaseDlg::OnShow(obj);
    showTime2 = 0;
    showBool = true;
    closing_ = false;
    CreateItem();
    // The rows are already filled by now, so the panel can stay hidden under the banner and ComeIn
    // only has to switch it on.
    waitingBanner_ = BannerShowing();
    if (waitingBanner_) {
        if (anim) anim->gameObject().SetActive(false);
        return;
    }
    ComeIn();
}

// A banner faded to an alpha of 0.05 or less counts as gone although its object is still active;
// one without a canvas group counts as showing for as long as it is active.
bool ReadyDlg::BannerShowing() {
    const TopLevelsDlg* banner = TopLevelsDlg::instance();
    if (!banner || !banner->gameObject().activeInHierarchy()) return false;
    return !banner->canvasGroup || banner->canvasGroup->alpha() > 0.05f;
}

bool ReadyDlg::OnBack() {
    if (!showBool) return true;  // already leaving
    // ComeIn sets showTime2 to zero, so it must run before the counter is pushed to its limit. The
    // next Update then starts the closing.
    if (waitingBanner_) ComeIn();
    showTime2 = showTime1;
    return true;
}

// Restarts the count, so time spent waiting for the banner is not taken from the panel's own
// showing.
void ReadyDlg::ComeIn() {
    waitingBanner_ = false;
    showTime2 = 0;
    if (anim) {
        anim->gameObject().SetActive(true);
        anim->Stop();
        anim->Play("CenterIn");
    }
}

// Builds one row and stores its icon and texts in the ReadyItem, which Init fills later.
// itemParent must be set first, as Build does.
engine::GameObject* ReadyDlg::AddRow(int index) {
    engine::World& world = gameObject().world();
    engine::Image& row = engine::CreateImage(world, "Item", itemParent, "panel_inner", {540, kRowHeight - 10},
                                             {0, -kRowHeight * static_cast<float>(index)});
    row.raycastTarget = false;
    auto& entry = row.gameObject().AddComponent<ReadyItem>();
    engine::Image& back = engine::CreateImage(world, "IconBack", &row.transform(), "circle", {70, 70}, {-210, 0});
    back.SetColor(glm::vec4(0.3f, 0.35f, 0.55f, 1.0f));
    entry.icon = &engine::CreateImage(world, "Icon", &back.transform(), "icon_skull", {48, 48});
    entry.des = &game::MakeText(&row.transform(), "Des", "", 30, {240, 50}, {-30, 0});
    entry.des->SetAlignment(engine::TextAnchor::MiddleLeft);
    entry.num =
        &game::MakeText(&row.transform(), "Num", "x1", 40, {120, 60}, {190, 0}, glm::vec4(1.0f, 0.86f, 0.3f, 1));
    row.transform().SetLocalScale(v1);
    row.transform().SetLocalRotation(qu0);
    return &row.gameObject();
}

// Rows are made once and reused: the first call adds the rest up to kRows, and later calls only
// refill them and switch them on or off.
void ReadyDlg::CreateItem() {
    if (!itemParent) return;
    if (itemParent->childCount() == 1)
        for (int i = 1; i < kRows; ++i) AddRow(i);
    const int kinds = static_cast<int>(aIEnemyIdListType.size());
    for (int i = 0; i < itemParent->childCount(); ++i) {
        engine::GameObject& row = itemParent->GetChild(i)->gameObject();
        // With three kinds, rows 0 to 2 are on and the others off; kinds beyond kRows get no row.
        const bool used = i < kinds && i < kRows;
        row.SetActive(used);
        if (used)
            if (auto* entry = row.GetComponent<ReadyItem>())
                entry->Init(aIEnemyIdListType[static_cast<std::size_t>(i)],
                            aIEnemyIdListNum[static_cast<std::size_t>(i)]);
    }
}

// Tests activeSelf, so the rows in use are listed even while the panel above them is hidden.
std::vector<ReadyItem*> ReadyDlg::Rows() const {
    std::vector<ReadyItem*> rows;
    if (!itemParent) return rows;
    for (int i = 0; i < itemParent->childCount(); ++i) {
        engine::GameObject& row = itemParent->GetChild(i)->gameObject();
        if (row.activeSelf())
            if (auto* entry = row.GetComponent<ReadyItem>()) rows.push_back(entry);
    }
    return rows;
}

// Counts calls, one per Update, not seconds: with showTime1 at 100 the hundredth call starts the
// closing. A touch lifts the counter to the limit, and the same call then passes it.
void ReadyDlg::ShowTime() {
    if (engine::Input::touchCount() > 0) showTime2 = showTime1;
    if (!showBool) return;
    showTime2 += 1;
    if (showTime2 < showTime1) return;
    // Cleared before the clip starts, so later frames return early and the closing begins only
    // once.
    showBool = false;
    showTime2 = 0;
    if (anim) {
        anim->Stop();
        anim->Play("CenterOut");
    }
    engine::Ref<ReadyDlg> self(this);
    // Play is released at the end of the clip, not at its start, so nothing moves while the panel
    // is still leaving. The Ref guards against the dialog being destroyed meanwhile.
    StartCoroutine(UIManager::AnimListener(anim, "CenterOut", [self] {
        ReadyDlg* dlg = self.Get();
        if (!dlg) return;
        if (dlg->uiCamera) dlg->uiCamera->depth = 2.0f;
        SetPlay(true);
        if (UIManager* ui = UIManager::instance()) ui->HideDlg<ReadyDlg>();
    }));
}

void ReadyDlg::Update() {
    if (waitingBanner_) {
        // A touch skips the wait and the panel together.
        const bool touched = engine::Input::touchCount() > 0;
        // Without a touch, the count does not begin until the banner has gone.
        if (!touched && BannerShowing()) return;
        ComeIn();
        if (touched) showTime2 = showTime1;
    }
    ShowTime();
}

void ReadyDlg::Build(engine::GameObject& object) {
    Instance() = this;
    // Every kind of enemy has its own portrait ("enemy_" and its id); the props their icon.
    iconSprite.clear();
    // One name per enum entry, in the order of EnumEntries. The three replacements below index by
    // enum value, so the entries must run from 0 without gaps.
    for (const auto& e : EnumEntries(Enums::AiEnemyId{})) iconSprite.push_back("enemy_" + std::string(e.name));
    iconSprite[static_cast<std::size_t>(Enums::AiEnemyId::banzi)] = "icon_plank";
    iconSprite[static_cast<std::size_t>(Enums::AiEnemyId::XiangZi)] = "icon_gift";
    iconSprite[static_cast<std::size_t>(Enums::AiEnemyId::Tong)] = "icon_barrel";

    const game::DialogFrame frame = game::BuildDialogFrame(object, {620, 900}, {0, 0}, "panel", 0.45f);
    anim = frame.anim;
    engine::World& world = object.world();
    engine::Transform* panel = &frame.panel->transform();
    engine::Image& ribbon = engine::CreateImage(world, "Ribbon", panel, "title_ribbon", {520, 110}, {0, 400});
    lv = &game::MakeText(&ribbon.transform(), "Lv", "Level:1", 50, {440, 70}, {0, 8}, glm::vec4(1.0f, 0.98f, 0.9f, 1));
    engine::Image& limit = engine::CreateImage(world, "Limit", panel, "panel_inner", {320, 110}, {0, 250});
    gameType = &engine::CreateImage(world, "GameType", &limit.transform(), "icon_clock", {64, 64}, {-90, 0});
    timeText =
        &game::MakeText(&limit.transform(), "TimeText", "0", 64, {180, 90}, {40, 0}, glm::vec4(1.0f, 0.9f, 0.4f, 1));
    engine::GameObject& parent = engine::CreateUIObject(world, "ItemParent", panel, {540, 560}, {0, 130});
    itemParent = &parent.transform();
    // Only the first row is built here; CreateItem takes a child count of exactly one as the sign
    // that the rest are still to be added.
    item = AddRow(0);
    game::MakeLabel(panel, "TapHint", Enums::TextKey::Tap_Continue, 30, {560, 50}, {0, -410},
                    glm::vec4(0.85f, 0.9f, 1.0f, 0.9f));
}

engine::Prefab ReadyDlg::Template() {
    engine::Prefab prefab;
    prefab.name = "ReadyDlg";
    prefab.active = false;
    prefab.build = [](engine::GameObject& object) {
        auto& dlg = object.AddComponent<ReadyDlg>();
        dlg.id = Enums::DlgId::ReadyDlg;
        // Build registers the dialog and creates the texts and rows that OnShow fills, so it has
        // to come before the first showing.
        dlg.Build(object);
    };
    return prefab;
}
