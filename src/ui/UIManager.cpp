// SPDX-License-Identifier: MIT
#include "ui/UIManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "core/AppData.h"
#include "core/GameReport.h"
#include "platform/device/Device.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/sdk/AdSdkStandIn.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/CircleWipe.h"
#include "ui/IconSprites.h"
#include "ui/ScreenCatalog.h"

namespace {}  // namespace

// ---- creation and start

void UIManager::SetUpRoots() {
    // Reuses a child of that name if there is one, otherwise creates it stretched over the
    // manager's own rectangle.
    auto root = [&](const char* name) {
        if (engine::Transform* found = transform().Find(name)) return found;
        engine::GameObject& object = engine::GameObject::Create(world(), name, &transform());
        object.AddComponent<engine::RectTransform>().Stretch();
        return &object.transform();
    };
    if (!layerRoot) layerRoot = root("LayerRoot");
    if (!dlgRoot) dlgRoot = root("DlgRoot");
}

void UIManager::Awake() {
    SetUpRoots();
    game::ScreenCatalog::RegisterPlaceholders();
    // The unsafe top strip in canvas units: the canvas width over the screen's pixel width
    // scales the pixels the safe area leaves out.
    const engine::Canvas* canvas = GetComponentInParent<engine::Canvas>();
    const float canvasWidth = canvas ? canvas->size().x : 720.0f;
    const int screenWidth = engine::Device::screenWidth();
    const float unsafe = static_cast<float>(engine::Device::screenHeight()) - engine::Device::safeArea().height;
    // With a 720-unit canvas on a 1440-pixel screen, 100 pixels left out become 50 units. A screen
    // width of 0 gives 0 rather than a division by zero.
    top = screenWidth > 0 ? canvasWidth / static_cast<float>(screenWidth) * unsafe : 0.0f;
    game::IconSprites::Fill(*this);
    // The callback captures this, so OnDestroy has to unregister it through the stored handle.
    reportHandle_ = game::GameReport::Register("ui", [this] { return Report(); });
}

void UIManager::Start() {
    // The manager's own rectangle takes precedence over the canvas; with neither, width and height
    // stay 0.
    if (const auto* rect = GetComponent<engine::RectTransform>()) {
        width = rect->size().x;
        height = rect->size().y;
    } else if (const engine::Canvas* canvas = GetComponentInParent<engine::Canvas>()) {
        width = canvas->size().x;
        height = canvas->size().y;
    }
    StartCoroutine(LoadUI());
}

engine::Routine UIManager::LoadUI() {
    co_await engine::NextFrame{};
    for (BaseLayer* layer : layerRoot->gameObject().GetComponentsInChildren<BaseLayer>(true)) {
        const std::string name = layer->ClassName();
        // A screen that ShowLayer created before this pass is already in the map, so it is skipped
        // here and not switched off. An entry whose screen is gone is filled again.
        if (layers.contains(name) && layers[name]) continue;  // a second one of a class stays as it is
        layer->gameObject().SetActive(false);
        layers[name] = layer;
    }
    co_await engine::NextFrame{};
    for (BaseDlg* dlg : dlgRoot->gameObject().GetComponentsInChildren<BaseDlg>(true)) {
        const std::string name = dlg->ClassName();
        if (dlgs.contains(name) && dlgs[name]) continue;
        dlg->gameObject().SetActive(false);
        dlgs[name] = dlg;
    }
    co_await engine::NextFrame{};
    // The first screen opens only after both maps are filled, so that a lookup finds the scene's
    // own screens before a template is used. Teaching values below 4 go to the tutorial, 4 and
    // above to the home layer.
    if (AppData::instance().teaching < 4) {
        Teaching();
    } else {
        ShowLayer("MainLayer");
    }
}

void UIManager::Teaching() {
    firstBool = false;
    if (tutorial) {
        tutorial->BeginTutorial(*this);
    } else {
        engine::LogInfo("Teaching: the tutorial is not wired in");
    }
}

void UIManager::OnDestroy() {
    if (reportHandle_ >= 0) game::GameReport::Unregister(reportHandle_);
    reportHandle_ = -1;
}

// ---- screens

template <class Screen>
Screen* UIManager::Instantiate(const std::string& className, engine::Transform* root) {
    // The catalog is the one registry of templates: the screens' own and the stand-ins.
    const engine::Prefab* prefab = game::ScreenCatalog::Find(className);
    if (!prefab) return nullptr;
    engine::GameObject& object = prefab->Instantiate(root);
    Screen* screen = object.GetComponent<Screen>();
    if (!screen) {
        // The object already hangs under the root, so a template without the wanted component must
        // not leave it behind.
        world().Destroy(&object);
        return nullptr;
    }
    // A mismatch is only logged and the screen is still used. Callers file it under the requested
    // name, while the hide methods compare ClassName(), so the two names should agree.
    if (screen->ClassName() != className) {
        engine::LogWarning("the template of " + className + " holds a " + screen->ClassName());
    }
    return screen;
}

BaseLayer* UIManager::ShowLayer(const std::string& className, const nlohmann::json& obj) {
    // The old layer goes before the new one is looked up, so a name that cannot be found leaves no
    // layer shown. Showing the current layer again runs its OnHide and then its OnShow.
    if (BaseLayer* shown = showLayer.Get()) {
        shown->OnHide(nullptr);
        showLayer = nullptr;
    }
    BaseLayer* layer = GetLayer(className);
    if (!layer) {
        layer = Instantiate<BaseLayer>(className, layerRoot);
        if (!layer) {
            engine::LogError("Not Find Layer:" + className);
            return nullptr;
        }
        layers[className] = layer;
    }
    // Set before OnShow, so that code running inside it already finds this layer as the shown one.
    showLayer = layer;
    layer->OnShow(obj);
    return layer;
}

void UIManager::HideLayer(const std::string& className, bool isDestroy) {
    BaseLayer* layer = nullptr;
    // The shown layer is matched by its class first, and showLayer is cleared before OnHide runs.
    // Any other registered layer still gets OnHide, even when it is not the one shown.
    if (BaseLayer* shown = showLayer.Get(); shown && shown->ClassName() == className) {
        layer = shown;
        showLayer = nullptr;
    } else {
        layer = GetLayer(className);
    }
    if (!layer) return;
    layer->OnHide(nullptr);
    if (isDestroy) {
        // With the entry gone, the next ShowLayer of this name builds a fresh layer from the
        // template.
        layers.erase(className);
        world().Destroy(&layer->gameObject());
    }
}

BaseDlg* UIManager::ShowDlg(const std::string& className, const nlohmann::json& obj) {
    BaseDlg* dlg = nullptr;
    // An entry may outlive its dialog; the emptied reference then counts as missing and the dialog
    // is built again.
    if (auto it = dlgs.find(className); it != dlgs.end()) dlg = it->second.Get();
    if (!dlg) {
        dlg = Instantiate<BaseDlg>(className, dlgRoot);
        if (!dlg) {
            engine::LogError("Not Find dlg:" + className);
            return nullptr;
        }
        dlgs[className] = dlg;
    }
    dlg->OnShow(obj);
    // The dialog joins the stack after OnShow, so one opened from within OnShow lies below it in
    // the list. Showing a dialog twice adds two entries, and each HideDlg takes away one.
    showDlgs.emplace_back(dlg);
    return dlg;
}

void UIManager::HideDlg(const std::string& className, bool destroy) {
    // The search below reads every entry without a null check, so emptied references have to go
    // first.
    std::erase_if(showDlgs, [](const engine::Ref<BaseDlg>& entry) { return !entry; });
    const auto it = std::find_if(showDlgs.begin(), showDlgs.end(),
                                 [&](const engine::Ref<BaseDlg>& entry) { return entry->ClassName() == className; });
    // A dialog that is not in the stack is left alone, even with destroy set; HideLayer, in
    // contrast, also destroys a layer that is not shown.
    if (it == showDlgs.end()) return;
    BaseDlg* dlg = it->Get();
    dlg->OnHide();
    showDlgs.erase(it);
    if (destroy) {
        dlgs.erase(className);
        // A dialog shown more than once has further entries, which must not stay behind once it is
        // destroyed.
        std::erase_if(showDlgs, [&](const engine::Ref<BaseDlg>& entry) { return entry == dlg; });
        world().Destroy(&dlg->gameObject());
    }
}

void UIManager::HideDlg(bool destroy) {
    // Runs from the newest entry down. Entries that are gone or inactive are passed over and stay
    // in the list.
    for (auto it = showDlgs.rbegin(); it != showDlgs.rend(); ++it) {
        BaseDlg* dlg = it->Get();
        if (!dlg || !dlg->gameObject().activeSelf()) continue;
        dlg->OnHide();
        // A reverse iterator's base() points one element past it, so stepping on first gives the
        // forward iterator to this same entry. The erase invalidates the loop's iterators, which
        // is why the method returns without continuing.
        showDlgs.erase(std::next(it).base());
        if (destroy) {
            dlgs.erase(dlg->ClassName());
            std::erase_if(showDlgs, [&](const engine::Ref<BaseDlg>& entry) { return entry == dlg; });
            world().Destroy(&dlg->gameObject());
        }
        return;
    }
}

bool UIManager::IsShowDlg() const {
    // Being in the stack is not enough, since an entry may be gone or its object switched off.
    return std::any_of(showDlgs.begin(), showDlgs.end(),
                       [](const engine::Ref<BaseDlg>& entry) { return entry && entry->gameObject().activeSelf(); });
}

BaseDlg* UIManager::GetDlg(const std::string& className, Enums::DlgId id, bool isShow) const {
    // With isShow the stack is searched by id alone, from the oldest entry, and className is
    // ignored. Without it the lookup goes by className alone, ignores id, and also finds hidden
    // dialogs.
    if (isShow) {
        for (const auto& entry : showDlgs) {
            if (entry && entry->id == id) return entry.Get();
        }
        return nullptr;
    }
    const auto it = dlgs.find(className);
    return it == dlgs.end() ? nullptr : it->second.Get();
}

BaseLayer* UIManager::GetLayer(const std::string& className) const {
    const auto it = layers.find(className);
    return it == layers.end() ? nullptr : it->second.Get();
}

// ---- small services

void UIManager::ShowRewardPlayer(bool show) {
    if (rewardPlayer) rewardPlayer->SetActive(show);
}

void UIManager::ShowTopMoney(bool /*show*/) {}

// Hides the hint and arms it again: MoveTips counts from zero and can show it once more.
void UIManager::HideMoveTips() {
    if (moveTips) moveTips->SetActive(false);
    moveTipsTime = 0;
    moveTipsBool = true;
}

void UIManager::MoveTips() {
    if (!moveTipsBool) return;
    // The delay is counted in calls, not seconds: 999 calls return here and the 1000th shows the
    // hint, about 17 seconds at 60 calls a second.
    if (++moveTipsTime < 1000) return;
    if (moveTips) moveTips->SetActive(true);
    if (shouzhi) shouzhi("Shouzhi");
    // Disarmed after showing, so the hint and its animation start once until HideMoveTips arms
    // them again.
    moveTipsBool = false;
}

void UIManager::ChangeInit(Enums::ChangeAnimType type, std::function<void()> act) {
    changeAnimType = type;
    // The action is kept after this call because Update runs it again when a wipe ends.
    changAct = std::move(act);
    if (changAct) changAct();
}

namespace {

// What "back" presses on a dialog, in order of preference.
constexpr std::string_view kBackButtons[] = {"CloseBtn", "ClostBtn", "CancelBtn", "StopBtn"};
// Dialogs that only inform; back goes to what lies below them.
constexpr std::string_view kPassThrough[] = {"TipDlg", "TopLevelsDlg"};

// Searches depth first below root, not testing root itself. Inactive branches are skipped whole,
// and a match that cannot be pressed does not stop the search, so a usable button of the same name
// further on is still found.
engine::Button* FindBackButton(engine::Transform& root, std::string_view name) {
    for (int i = 0; i < root.childCount(); ++i) {
        engine::Transform* child = root.GetChild(i);
        engine::GameObject& object = child->gameObject();
        if (!object.activeSelf()) continue;
        if (object.name() == name) {
            auto* button = object.GetComponent<engine::Button>();
            if (button && button->interactable()) return button;
        }
        if (engine::Button* found = FindBackButton(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void UIManager::Back() {
    for (auto it = showDlgs.rbegin(); it != showDlgs.rend(); ++it) {
        BaseDlg* dlg = it->Get();
        if (!dlg || !dlg->gameObject().activeSelf()) continue;
        // The names form the outer search, so a CloseBtn anywhere in the dialog wins over a
        // CancelBtn that comes earlier in the tree.
        for (std::string_view name : kBackButtons) {
            if (engine::Button* button = FindBackButton(dlg->transform(), name)) {
                button->Click();
                // A click may close the dialog and change showDlgs, so the loop must not go on
                // with its iterators.
                return;
            }
        }
        if (dlg->OnBack()) return;
        const std::string className = dlg->ClassName();
        // A dialog with no usable button and no answer of its own still stops the key here, unless
        // it is one of the pass-through names.
        if (std::find(std::begin(kPassThrough), std::end(kPassThrough), className) == std::end(kPassThrough)) return;
    }
    // Reached only when no active dialog is open or the open ones are all pass-through.
    if (BaseLayer* layer = showLayer.Get(); layer && layer->ClassName() == "MainLayer") ShowDlg("ExitDlg");
}

void UIManager::Update() {
    if (auto* input = world().FindService<engine::InputSystem>(); input && input->backPressed()) {
        // The desktop's video stand-in takes the key for its own close button.
        auto* ads = world().FindService<engine::AdSdkStandIn>();
        if (!ads || !ads->videoShowing()) Back();
    }
    if (!changeBool || !fadeInOut) return;
    // Scaling by the frame time keeps the wipe's length independent of the frame rate: at speed
    // 2.5, the radius takes about 0.48 seconds between 1.2 and 0.
    const float step = ChangeSpeed * engine::Time::deltaTime();
    const float radius = fadeInOut->radius();
    auto finish = [&](const char* line) {
        engine::LogInfo(line);
        // Cleared before the action runs, so an action that sets changeBool again can start the
        // next wipe.
        changeBool = false;
        if (changAct) changAct();
    };
    if (changeAnimType == Enums::ChangeAnimType::close) {
        changeCount = radius - step;
        // The test uses the radius from before this step, so the end is noticed one frame after
        // the limit is reached.
        if (radius <= 0.0f) finish("close回调...");
    } else {
        changeCount = radius + step;
        if (radius >= 1.2f) finish("open回调...");
    }
    fadeInOut->SetRadius(changeCount);
}

std::string UIManager::SetNumGUI(double num) {
    if (num < 1000.0) {
        _num2 = static_cast<float>(num);
        // Cut towards zero; a negative or broken amount stays in range instead of overflowing.
        const float whole = std::isnan(_num2) ? 0.0f : std::max(std::trunc(_num2), -2147483648.0f);
        return std::to_string(static_cast<std::int32_t>(whole));
    }
    struct Band {
        const char* suffix;
        double low, high;
    };
    // From "T" on the bounds are the floats nearest the powers of ten, as the game has always shown them.
    static constexpr Band kBands[] = {
        {"K", 1e3, 1e6},
        {"M", 1e6, 1e9},
        {"B", 1e9, 1e12},
        {"T", 999999995904.0, 999999986991104.0},
        {"P", 999999986991104.0, 9.999999843067494e17},
        {"E", 9.999999843067494e17, 1.0000000200408773e21},
        {"Z", 1.0000000200408773e21, 1.0000000138484279e24},
        {"Y", 1.0000000138484279e24, 9.999999884841548e26},
        {"S", 9.999999884841548e26, 1.0000000150474662e30},
    };
    // The first matching band wins, with the lower bound included and the upper one excluded:
    // 1,000,000 is "1M". B and T overlap slightly below 1e12, and amounts there stay in B, as
    // "999.9B".
    for (const Band& band : kBands) {
        if (num < band.low || num >= band.high) continue;
        // The shortest text that reads back as the quotient, cut after one decimal (never rounded).
        // Always positional: a quotient lies between 1 and about 1000, which never takes an
        // exponent ("100", not "1e+02").
        char buffer[64];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, num / band.low, std::chars_format::fixed);
        std::string text(buffer, written.ec == std::errc() ? written.ptr : buffer);
        // 1536 gives "1.536", which is cut to "1.5" and returned as "1.5K". 2000 gives "2" without
        // a point and stays whole, as "2K".
        if (const std::size_t dot = text.find('.'); dot != std::string::npos && dot + 2 < text.size())
            text.resize(dot + 2);
        return text + band.suffix;
    }
    // Amounts from the last band's upper bound on have no suffix and give an empty text.
    return "";
}

nlohmann::ordered_json UIManager::Report() const {
    nlohmann::ordered_json report;
    const BaseLayer* layer = showLayer.Get();
    // Without a shown layer the key is still present, with a JSON null.
    report["layer"] = layer ? nlohmann::ordered_json(layer->ClassName()) : nlohmann::ordered_json(nullptr);
    report["dialogs"] = nlohmann::ordered_json::array();
    for (const auto& entry : showDlgs) {
        if (!entry) continue;
        report["dialogs"].push_back({{"name", entry->ClassName()}, {"active", entry->gameObject().activeSelf()}});
    }
    report["moveTips"] = moveTips && moveTips->activeSelf();
    const auto* ads = world().FindService<engine::AdSdkStandIn>();
    report["video"] = ads && ads->videoShowing();
    // What a finger can press now: the buttons of the top dialog, or of the layer when no
    // dialog is up (scripts and tests press them by these names).
    const engine::GameObject* top = layer ? &layer->gameObject() : nullptr;
    // There is no early exit, so the last active entry, the newest dialog, is the one kept.
    for (const auto& entry : showDlgs)
        if (entry && entry->gameObject().activeInHierarchy()) top = &entry->gameObject();
    report["buttons"] = nlohmann::ordered_json::array();
    if (top) {
        for (const engine::Button* button : top->GetComponentsInChildren<engine::Button>())
            if (button->interactable()) report["buttons"].push_back(button->gameObject().name());
    }
    return report;
}
