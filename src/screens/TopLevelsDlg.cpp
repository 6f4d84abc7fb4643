// SPDX-License-Identifier: MIT
#include "screens/TopLevelsDlg.h"

#include <algorithm>

#include "core/App.h"
#include "core/AppData.h"
#include "platform/anim/Animation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuild.h"
#include "run/RunDlg.h"
#include "run/ScenesInfo.h"
#include "screens/LvItme.h"
#include "ui/AdapterSafeArea.h"
#include "ui/RunScreenKit.h"
#include "ui/UIManager.h"

namespace {

engine::Ref<TopLevelsDlg>& Instance() {
    // Empty until Build or Awake registers a dialog and again after OnDestroy, so callers of
    // instance() must expect null.
    static engine::Ref<TopLevelsDlg> instance;
    return instance;
}

int CurrentScene() {
    const ScenesInfo* scenes = ScenesInfo::instance();
    // Without scene information the banner counts as being in scene 0.
    return scenes ? scenes->scenesId : 0;
}

}  // namespace

TopLevelsDlg* TopLevelsDlg::instance() { return Instance().Get(); }

TopLevelsDlg::~TopLevelsDlg() = default;

void TopLevelsDlg::Awake() { Instance() = this; }

void TopLevelsDlg::Start() { PlaceInfo(); }

void TopLevelsDlg::PlaceInfo() {
    if (!lvInfo) return;
    const App* app = App::instance();
    // A missing App is treated as a long screen. The offset is measured down from the top centre,
    // and the unsafe top is taken off as well: 60 units of it on a long screen give -122 - 60 =
    // -182.
    const float below = (app == nullptr || app->longScreen) ? -122.0f : -140.0f;
    game::Anchor(*lvInfo, {0.5f, 1.0f}, {0.0f, below - game::UnsafeTop(GetComponentInParent<engine::Canvas>())});
}

void TopLevelsDlg::OnDestroy() {
    moveTween_.Kill();
    fadeTween_.Kill();
    // Cleared only while it still points here, so destroying an old dialog can't unregister a
    // newer one.
    if (Instance().Get() == this) Instance() = engine::Ref<TopLevelsDlg>();
}

std::string TopLevelsDlg::SceneName(int scenesId, bool english) {
    static const char* const kEnglish[] = {"1.DENSE FORESTS", "2.SNOWY CHRISTMAS", "3.MINI OFFICE", "4.WILD DESERT"};
    static const char* const kChinese[] = {"1.幽绿森林", "2.冰雪圣诞", "3.迷你办公", "4.荒野沙漠"};
    // Ids 0 to 3 have names. Anything else gives an empty text, on which Init keeps the name it
    // showed last.
    if (scenesId < 0 || scenesId > 3) return {};
    return english ? kEnglish[scenesId] : kChinese[scenesId];
}

void TopLevelsDlg::OnShow(const nlohmann::json& obj) {
    // A fade still running would go on changing the alpha set below, and a fade-out would hide the
    // dialog that was just shown.
    fadeTween_.Kill();
    if (canvasGroup) canvasGroup->SetAlpha(1.0f);
    BaseDlg::OnShow(obj);
    if (mAnimation) {
        mAnimation->Stop();
        mAnimation->Play("TopLevelsDlgIn");
    }
}

// Writes the scene's name and scrolls the strip to the current level. The markers change their
// look only on arrival, through `arrive`. It works on the markers BuildLevelMap left in
// lvItmeList, so the map has to be built first; with an empty list only the name, the strip and
// the run's own level display are touched.
void TopLevelsDlg::Init(bool _changeBool) {
    const std::string name = SceneName(CurrentScene(), game::IsEnglish());
    if (!name.empty()) _scenesName = name;
    game::SetText(nowLv, _scenesName);
    if (_changeBool) {
        for (std::size_t i = 0; i < lvItmeList.size(); ++i) {
            lvItmeList[i]->lv = static_cast<int>(i) + 1;
            game::SetText(lvItmeList[i]->lvText, std::to_string(i + 1));
        }
    }
    const int n = game::LevelInScene(AppData::instance().lv_Id);
    // Level n sits at kStep * (n - 1) on the strip, so the parent moves by the negative of that to
    // bring it to the middle. Level 1 gives 0, level 3 gives 92 - 276 = -184. The height repeats
    // the -20 at which Build places the parent.
    end = glm::vec3(kStep - kStep * static_cast<float>(n), -20.0f, 0.0f);
    engine::Ref<TopLevelsDlg> self(this);
    // Runs after the scroll, when the dialog may be gone, hence the Ref. The level is captured by
    // value, so a later change of lv_Id doesn't alter which marker is picked.
    auto arrive = [self, n] {
        TopLevelsDlg* dlg = self.Get();
        if (!dlg) return;
        if (RunDlg* hud = RunDlg::instance()) hud->RefreshNowLv();
        for (std::size_t i = 0; i < dlg->lvItmeList.size(); ++i) {
            // The list counts from 0 and levels from 1: for n = 3 the marker at index 2 becomes
            // current and grows to maxSiz, while the others return to startSiz.
            const bool now = static_cast<int>(i) + 1 == n;
            dlg->lvItmeList[i]->Init(now);
            dlg->lvItmeList[i]->transform().SetLocalScale(now ? dlg->maxSiz : dlg->startSiz);
        }
    };
    // Two scrolls at once would both write the strip's position.
    moveTween_.Kill();
    auto* rect = itemParent ? itemParent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    // With nothing to scroll, the markers are still brought up to date at once.
    if (!rect) {
        arrive();
        return;
    }
    // Starts from where the strip stands now, so a scroll cut short by a new one goes on without a
    // jump.
    const glm::vec2 from = rect->anchoredPosition();
    const glm::vec2 to{end.x, end.y};
    engine::Ref<engine::RectTransform> target(rect);
    moveTween_ = engine::FloatTo(0.0f, 1.0f, 0.2f, [target, from, to](float t) {
                     if (engine::RectTransform* r = target.Get()) r->SetAnchoredPosition(from + (to - from) * t);
                 }).OnComplete(arrive);
}

void TopLevelsDlg::Alpha(float _alpha, float _time, bool _show) {
    // While `teaching` is below 4 the banner is made fully transparent at once. Neither the fade
    // nor the hiding at its end is started, whatever `_show` says.
    if (AppData::instance().teaching < 4) {
        if (canvasGroup) canvasGroup->SetAlpha(0.0f);
        return;
    }
    fadeTween_.Kill();
    engine::Ref<TopLevelsDlg> self(this);
    // With `_show` false the dialog is hidden once the fade is over; with true it stays up at the
    // new alpha.
    auto done = [self, _show] {
        if (TopLevelsDlg* dlg = self.Get(); dlg && !_show) {
            if (UIManager* ui = UIManager::instance()) ui->HideDlg<TopLevelsDlg>();
        }
    };
    if (!canvasGroup) {
        done();
        return;
    }
    engine::Ref<engine::CanvasGroup> group(canvasGroup);
    // Begins at the present alpha, so a fade that replaces another doesn't jump.
    fadeTween_ = engine::FloatTo(canvasGroup->alpha(), _alpha, _time,
                                 [group](float a) {
                                     if (engine::CanvasGroup* g = group.Get()) g->SetAlpha(a);
                                 })
                     .SetRealTime(true)
                     .OnComplete(done);
}

void TopLevelsDlg::PlayIn(std::function<void()> done) {
    // A missing animation also calls `done` at once, so the caller's next step isn't held up by a
    // clip that can't play.
    if (!gameObject().activeInHierarchy() || !mAnimation) {
        if (done) done();
        return;
    }
    StartCoroutine(UIManager::AnimListener(mAnimation, "TopLevelsDlgIn", std::move(done)));
}

// Lays the strip out from a plan and reuses the cells of earlier maps. It ends with no marker set
// as current; Init does that afterwards.
void TopLevelsDlg::BuildLevelMap(int lvNum, const std::vector<int>& bossLv) {
    if (!itemParent) return;
    lvNum = std::max(0, lvNum);
    // One entry per level with an end on either side, so the index is the level number: 5 levels
    // with a boss at 5 give -1, 0, 0, 0, 0, 1, -1.
    std::vector<int> plan(static_cast<std::size_t>(lvNum) + 2, 0);
    plan.front() = plan.back() = -1;
    // Numbers outside 1..lvNum are skipped; 0 or lvNum + 1 would turn an end into a marker, and
    // others would write outside the plan.
    for (int b : bossLv)
        if (b >= 1 && b <= lvNum) plan[static_cast<std::size_t>(b)] = 1;
    lvItmeList.clear();
    engine::World& world = gameObject().world();
    for (std::size_t k = 0; k < plan.size(); ++k) {
        // Each cell gets both an end cap and a marker, because a longer or shorter map may give it
        // the other role later. A map of 5 levels makes 7 cells; a following one of 8 needs 10 and
        // adds 3.
        if (k >= strip_.size()) {
            engine::GameObject& cell = engine::CreateUIObject(world, "Item", itemParent, {80, 80});
            strip_.push_back(&cell);
            engine::Image& cap = engine::CreateImage(world, "End", &cell.transform(), "rounded", {40, 14});
            cap.SetColor(glm::vec4(1, 1, 1, 0.6f));
            engine::Image& badge = engine::CreateImage(world, "Marker", &cell.transform(), bgSprite_G[0], {72, 72});
            auto& item = badge.gameObject().AddComponent<LvItme>();
            item.icon = &badge;
            item.lvText = &game::MakeText(&badge.transform(), "LvText", "1", 30, {72, 60});
        }
        engine::GameObject* cell = strip_[k];
        cell->SetActive(true);
        // The first end lies at -92, level 1 at 0 and level 2 at 92, which is the spacing Init's
        // scroll target relies on.
        cell->GetComponent<engine::RectTransform>()->SetAnchoredPosition({kStep * (static_cast<float>(k) - 1.0f), 0});
        engine::GameObject& cap = cell->transform().Find("End")->gameObject();
        engine::GameObject& marker = cell->transform().Find("Marker")->gameObject();
        const bool isEnd = plan[k] == -1;
        cap.SetActive(isEnd);
        marker.SetActive(!isEnd);
        if (!isEnd) {
            auto* item = marker.GetComponent<LvItme>();
            item->lvItmeType = plan[k] == 1 ? Enums::LvItmeType::Boss : Enums::LvItmeType::Natural;
            // Taken before the push below, so the list's size plus one is this marker's level
            // number.
            item->lv = static_cast<int>(lvItmeList.size()) + 1;
            game::SetText(item->lvText, std::to_string(item->lv));
            item->bgSpriteList = bgSprite_G;
            item->Init(false);
            lvItmeList.push_back(item);
        }
    }
    // Cells left over from a longer map are hidden and kept for the next one.
    for (std::size_t k = plan.size(); k < strip_.size(); ++k) strip_[k]->SetActive(false);
    // strip_ keeps every cell made, while itemList holds just those in use. The loop above has
    // made at least plan.size() cells, so the resize only cuts and never adds null entries.
    itemList = strip_;
    itemList.resize(plan.size());
}

void TopLevelsDlg::Build(engine::GameObject& object) {
    // Registered here as well as in Awake, so instance() finds the dialog as soon as it is built.
    Instance() = this;
    engine::World& world = object.world();
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect) rect = &object.AddComponent<engine::RectTransform>();
    rect->Stretch();
    canvasGroup = &game::AddAnimatedGroup(object);

    engine::GameObject& info = engine::CreateUIObject(world, "LvInfo", &object.transform(), {720, 320});
    lvInfo = &info;
    // Needs lvInfo, which is set just above; without it PlaceInfo returns and leaves the block
    // where it is.
    PlaceInfo();
    mAnimation = &info.AddComponent<engine::Animation>(std::initializer_list<std::string>{"TopLevelsDlgIn"});
    // A second group, separate from the dialog's canvasGroup, so what plays on this block and the
    // fade in Alpha don't share one group.
    game::AddAnimatedGroup(info);

    engine::Image& strip =
        engine::CreateImage(world, "StripBack", &info.transform(), "panel_dark", {700, 120}, {0, -250});
    strip.SetColor(glm::vec4(1, 1, 1, 0.7f));
    strip.raycastTarget = false;
    engine::Image& ribbon =
        engine::CreateImage(world, "Ribbon", &info.transform(), "title_ribbon", {560, 110}, {0, -150});
    ribbon.raycastTarget = false;
    nowLv = &game::MakeText(&ribbon.transform(), "NowLv", "1.DENSE FORESTS", 40, {480, 70}, {0, 8},
                            glm::vec4(1.0f, 0.98f, 0.9f, 1.0f));
    engine::GameObject& parent = engine::CreateUIObject(world, "ItemParent", &strip.transform(), {0, 80}, {0, -20});
    // The parent has no width and is centred on the strip, so at x = 0 level 1 stands in the
    // middle, in line with the pointer.
    itemParent = &parent.transform();
    engine::Image& pointer =
        engine::CreateImage(world, "Pointer", &strip.transform(), "icon_arrow_left", {36, 36}, {0, 50});
    pointer.transform().SetLocalEulerAngles({0, 0, -90});
    pointer.raycastTarget = false;
    showObj = &pointer.gameObject();
}

engine::Prefab TopLevelsDlg::Template() {
    engine::Prefab prefab;
    prefab.name = "TopLevelsDlg";
    prefab.active = false;
    prefab.build = [](engine::GameObject& object) {
        auto& dlg = object.AddComponent<TopLevelsDlg>();
        dlg.id = Enums::DlgId::TopLevelsDlg;
        dlg.Build(object);
    };
    return prefab;
}
