// SPDX-License-Identifier: MIT
#include "screens/MainLayer.h"

#include "core/App.h"
#include "core/AppData.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuild.h"
#include "screens/RunScreenHooks.h"
#include "screens/RunScreenKit.h"
#include "screens/SceneItem.h"
#include "screens/TipDlg.h"
#include "screens/TopLevelsDlg.h"
#include "ui/ScreenCatalog.h"
#include "ui/UIManager.h"

namespace {

using Hooks = game::RunScreenHooks;

engine::Ref<MainLayer>& Instance() {
    static engine::Ref<MainLayer> instance;
    return instance;
}

[[maybe_unused]] const bool registered = [] {
    engine::Prefab prefab;
    prefab.name = "MainLayer";
    prefab.active = false;
    prefab.build = [](engine::GameObject& object) {
        auto& layer = object.AddComponent<MainLayer>();
        layer.id = Enums::LayerId::MainLayer;
        layer.Build(object);
    };
    game::ScreenCatalog::Register("MainLayer", std::move(prefab));
    return true;
}();

// How long a tip stays up, in real seconds.
constexpr float kTipSeconds = 1.6f;

}  // namespace

MainLayer* MainLayer::instance() { return Instance().Get(); }

MainLayer::~MainLayer() = default;

void MainLayer::Awake() { Instance() = this; }

void MainLayer::Start() { StartCoroutine(LayoutForScreen()); }

void MainLayer::OnDestroy() {
    if (Instance().Get() == this) Instance() = engine::Ref<MainLayer>();
}

engine::Routine MainLayer::LayoutForScreen() {
    co_await engine::NextFrame{};
    const App* app = App::instance();
    if (!app || !app->longScreen || !scrollView) co_return;
    if (auto* rect = scrollView->GetComponent<engine::RectTransform>()) {
        rect->SetSizeDelta(longV2);
        rect->SetAnchoredPosition({longV3.x, longV3.y});
    }
}

void MainLayer::OnShow(const nlohmann::json& obj) {
    unLockSceneIng = false;
    BaseLayer::OnShow(obj);
    if (UIManager* ui = UIManager::instance()) ui->HideDlg<TopLevelsDlg>();
    SceneItemInit();
    Hooks::PlaySound(Enums::SoundId::BGMMain);
}

void MainLayer::SceneItemInit() {
    for (SceneItem* item : sceneItemList)
        if (item) item->Init();
}

void MainLayer::ShowTip(const std::string& text) {
    UIManager* ui = UIManager::instance();
    if (!ui) return;
    ui->ShowDlg("TipDlg", nlohmann::json{{"_text", text}});
    if (MainLayer* home = instance(); home && home->gameObject().activeInHierarchy()) {
        home->str = text;
        home->StartCoroutine(home->HideTipLater());
    }
}

engine::Routine MainLayer::HideTipLater() {
    co_await engine::WaitForSecondsRealtime{kTipSeconds};
    if (UIManager* ui = UIManager::instance()) ui->HideDlg<TipDlg>();
}

void MainLayer::OnBtnListener(engine::GameObject& button) {
    Hooks::PlaySound(Enums::SoundId::UIBtn);
    const std::string& name = button.name();
    if (name == "StarBtn") StartRun();
}

void MainLayer::StartRun() {
    // The save's current level, with its scene's level controller and map, as a card would.
    const AppData& data = AppData::instance();
    int scene = 0;
    while (scene + 1 < SceneItem::kSceneCount && data.lv_Id >= SceneItem::FirstLevel(data, scene + 1)) ++scene;
    SceneItem::StartScene(scene, data.lv_Id);
}

void MainLayer::Build(engine::GameObject& object) {
    Instance() = this;
    engine::World& world = object.world();
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect) rect = &object.AddComponent<engine::RectTransform>();
    rect->Stretch();
    engine::Transform* t = &object.transform();
    engine::Ref<MainLayer> self(this);
    auto click = [self](engine::GameObject& button) {
        if (MainLayer* layer = self.Get()) layer->OnBtnListener(button);
    };

    // The scene list: two rows of two cards above the start button.
    engine::GameObject& list = engine::CreateUIObject(world, "ScrollView", t, {720, 380}, {0, -330});
    scrollView = &list;
    for (int i = 0; i < SceneItem::kSceneCount; ++i) {
        const glm::vec2 at{i % 2 == 0 ? -172.0f : 172.0f, i < 2 ? 92.0f : -92.0f};
        sceneItemList.push_back(&SceneItem::Build(world, &list.transform(), i, at));
    }

    engine::Button& start =
        game::MakeButton(t, "StarBtn", "btn_yellow", Enums::TextKey::PLAY, {420, 120}, {0, -560}, "icon_play");
    start.AddListener(click);
}
