// SPDX-License-Identifier: MIT
#include "app/GameScenes.h"

#include <string>
#include <vector>

#include "app/CareerBot.h"
#include "app/FpsOverlay.h"
#include "app/LaunchOptions.h"
#include "app/RunAssembly.h"
#include "app/ScreenTable.h"
#include "app/StartCover.h"
#include "audio/SoundCatalog.h"
#include "audio/SoundManager.h"
#include "config/ConfigManager.h"
#include "config/LocalizationManager.h"
#include "core/App.h"
#include "core/EventManager.h"
#include "core/FPS.h"
#include "core/ResourceManager.h"
#include "platform/audio/Audio.h"
#include "platform/prefs/Paths.h"
#include "platform/prefs/Settings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/sdk/AdSdkStandIn.h"
#include "platform/ui/TextPreparation.h"
#include "run/RunStarter.h"
#include "run/Teaching.h"
#include "run/bot/RunBot.h"
#include "screens/OffLineIncome.h"
#include "screens/SmallDlgKit.h"
#include "screens/SplashBuild.h"
#include "services/HTTP.h"
#include "services/SDKControl.h"
#include "ui/BaseDlg.h"
#include "ui/BaseLayer.h"
#include "ui/UIManager.h"

namespace game {

namespace {

// The front door: consent, store login and the play-time check, unless the start goes
// straight to a level or a bot, or the deployment skips it (splash.skip).
void BuildStartScene(engine::World& world, bool skipSplash) {
    if (skipSplash || engine::Settings::Get().GetBool("splash.skip")) {
        world.LoadScene("Game");
        return;
    }
    BuildSplashScene(world);
}

// What the game scene's build would otherwise do in its one frame, done behind the
// splash's bar one step a frame: the sound device opened, then every clip of the catalog
// decoded into the audio service's cache (the build finds them there).
std::vector<std::function<void()>> PrepareGameScene(engine::World& world) {
    std::vector<std::function<void()>> steps;
    steps.emplace_back([&world] { world.Service<engine::Audio>().backend(); });
    std::vector<std::string> errors;  // the build reports them, with the file
    for (const SoundEntry& entry : SoundCatalog::Read(engine::Paths::assets() / SoundCatalog::kFile, errors))
        steps.emplace_back([&world, file = entry.file] { world.Service<engine::Audio>().LoadClip(file); });
    return steps;
}

// The texts of the screens a start shows first (the run's and its ready panel, or the home
// screen) laid out in the scene's second frame, under the start cover, before they show: their
// first frame then finds its glyphs made. Windowed only: a headless run draws no interface.
void PrepareScreenTexts(engine::World& world, UIManager& ui, bool runFirst) {
    const engine::Settings& settings = engine::Settings::Get();
    if (settings.GetBool("headless") || !settings.GetBool("ui.prepareTexts", true) || !ui.layerRoot || !ui.dlgRoot)
        return;
    auto& preparation = engine::GameObject::Create(world, "TextPreparation").AddComponent<engine::TextPreparation>();
    if (!runFirst) {
        for (BaseLayer* layer : ui.layerRoot->gameObject().GetComponentsInChildren<BaseLayer>(true))
            if (layer->ClassName() == "MainLayer") preparation.Add(layer->transform());
        return;
    }
    for (BaseDlg* dlg : ui.dlgRoot->gameObject().GetComponentsInChildren<BaseDlg>(true))
        if (dlg->ClassName() == "RunDlg" || dlg->ClassName() == "ReadyDlg") preparation.Add(dlg->transform());
}

}  // namespace

void BuildGameScene(engine::World& world, bool autoplayTutorial) {
    // The application shell first: it owns the save record's writes at focus loss and quit.
    App& app = engine::GameObject::Create("App").AddComponent<App>();
    engine::GameObject::Create("EventManager").AddComponent<EventManager>();
    engine::GameObject::Create("ResourceManager").AddComponent<ResourceManager>();
    engine::GameObject::Create("FPS").AddComponent<FPS>();
    if (!engine::Settings::Get().GetBool("headless")) {
        BuildFpsOverlay(world);
        BuildStartCover(world);
    }
    engine::GameObject::Create("ConfigManager").AddComponent<ConfigManager>();
    engine::GameObject::Create("LocalizationManager").AddComponent<LocalizationManager>();
    engine::GameObject::Create("SoundManager").AddComponent<SoundManager>();
    // The native SDK bridge (rewarded videos, toasts, statistics) and the level report.
    SDKControl::Instance();
    // The desktop's video stand-in speaks the game's language.
    if (auto* ads = world.FindService<engine::AdSdkStandIn>())
        ads->SetTexts(TableText("Ad_Title"), TableText("Ad_Hint"), TableText("Ad_Close"));
    engine::GameObject::Create("HTTP").AddComponent<HTTP>();
    // The interface, then the run: its seams reach the screens.
    UIManager& ui = BuildScreens(world);
    BuildRunScene(world);
    BindTeaching(ui, autoplayTutorial);
    // Time away is banked and paid through the offline-income dialog on the home screen.
    game::BindOffLineIncome(world, app);
}

void RegisterGameScenes(engine::World& world, const LaunchOptions& options) {
    // A level, a bot or the career go straight to the game: the career plays a save from its
    // first start, but the front door's consent and login are the store's, not the game's.
    const bool skipSplash = options.level > 0 || options.autoplay || options.career;
    world.RegisterScene("Start", [skipSplash](engine::World& w) { BuildStartScene(w, skipSplash); });
    world.RegisterScenePreparation("Game", PrepareGameScene);
    world.RegisterScene(
        "Game", [level = options.level, autoplay = options.autoplay, career = options.career](engine::World& w) {
            BuildGameScene(w, autoplay || career);
            if (UIManager* ui = UIManager::instance()) PrepareScreenTexts(w, *ui, level > 0 || autoplay);
            if (career) {
                // The autoplay bot plays the runs; the career bot works the screens between them.
                engine::GameObject::Create(w, "RunBot").AddComponent<RunBot>().career = true;
                engine::GameObject::Create(w, "CareerBot").AddComponent<CareerBot>();
                return;
            }
            // --level starts a run the way a scene card does, once the screens are registered;
            // without it --autoplay plays what the normal start opens (the tutorial on a fresh save).
            if (level > 0) {
                if (!StartLevelFromCommandLine(w, level, autoplay)) w.Quit();
            } else if (autoplay) {
                engine::GameObject::Create(w, "RunBot").AddComponent<RunBot>();
            }
        });
}

}  // namespace game
