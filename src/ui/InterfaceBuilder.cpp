// SPDX-License-Identifier: MIT
#include "ui/InterfaceBuilder.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/Enums.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuild.h"
#include "ui/AdapterSafeArea.h"
#include "ui/CircleWipe.h"
#include "ui/ScreenCatalog.h"
#include "ui/ScreenPanel.h"
#include "ui/TopMoney.h"
#include "ui/UIManager.h"

namespace game {

namespace {

// Layer of interface objects, kept out of the world camera's view.
constexpr int kUILayer = 5;

// The enums decide first, layers before dialogs; the "Layer" ending only settles names found in
// neither. The answer picks the root a screen is put under.
bool IsLayerName(const std::string& className) {
    if (ParseEnum<Enums::LayerId>(className)) return true;
    if (ParseEnum<Enums::DlgId>(className)) return false;
    return className.ends_with("Layer");
}

// Hidden until the hint is needed. BuildInterface looks the child up by the name "Hand" and
// dereferences the result, so the name must stay the same in both places.
engine::GameObject& BuildMoveTips(engine::World& world, engine::Transform* parent) {
    engine::GameObject& tips = engine::CreateUIObject(world, "MoveTips", parent, {420, 260}, {0, -360});
    engine::CreateImage(world, "Hand", &tips.transform(), "circle", {120, 120}, {-120, 40});
    tips.SetActive(false);
    return tips;
}

// The hint's hand sweeps left and right, as a swipe does, until the hint is shown again.
std::function<void(std::string_view)> HandSweep(engine::Transform& hand) {
    // Held by shared pointer because a std::function may be copied: every copy then stops and
    // restarts the same tween instead of starting a second one on the same hand. The hand itself
    // is captured by reference and must outlive the function.
    auto sweep = std::make_shared<engine::Tween>();
    return [&hand, sweep](std::string_view /*clip*/) {
        sweep->Kill();
        // A stopped sweep leaves the hand somewhere on its way, so it is put back at the left end
        // first. From there it takes 0.8 s to x = 120 and 0.8 s back, without end.
        hand.SetLocalPosition({-120.0f, 40.0f, 0.0f});
        *sweep = engine::LocalMoveTo(hand, {120.0f, 40.0f, 0.0f}, 0.8f)
                     .SetEase(engine::Ease::InOutSine)
                     .SetLoops(-1, engine::LoopType::Yoyo)
                     .SetTarget(hand.gameObject());
    };
}

engine::GameObject& BuildTopMoney(engine::World& world, engine::Transform* parent) {
    engine::GameObject& object = engine::CreateUIObject(world, "TopMoney", parent, {260, 70});
    auto* rect = object.GetComponent<engine::RectTransform>();
    // Anchor and pivot both sit at the top centre, so the counter hangs 20 units below the top
    // edge whatever the canvas height.
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetAnchoredPosition({0, -20});
    engine::CreateImage(world, "Back", &object.transform(), "panel_dark", {260, 70});
    engine::Image& icon = engine::CreateImage(world, "MoneyIcon", &object.transform(), "icon_coin", {56, 56}, {-95, 0});
    engine::Text& label = engine::CreateText(world, "MoneyNum", &object.transform(), "0", 36, {170, 60}, {30, 0});
    auto& money = object.AddComponent<TopMoney>();
    money.moneyIcon = &icon.gameObject();
    money.moneyNum = &label;
    // On a screen with a notch this lowers the counter by the notch's height plus the adapter's
    // downNum: a strip of 60 units and the default 40 move it down by 100.
    object.AddComponent<AdapterSafeArea>();
    // Home screens show it; it waits hidden until then.
    object.SetActive(false);
    return object;
}

}  // namespace

// Builds from the outside in: camera, canvas, an inactive manager object with its roots and
// screens, then the manager component and its references, and the wipe. Activating the manager
// object comes last, and the order of siblings decides what is drawn over what.
UIManager& BuildInterface(engine::World& world) {
    // Templates instantiate into the current world.
    world.MakeCurrent();
    engine::GameObject& cameraObject = engine::GameObject::Create(world, "UICamera");
    cameraObject.SetLayer(kUILayer);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographic = true;
    // Clears only depth, so the picture already drawn by the world camera stays visible behind the
    // interface.
    camera.clearFlags = engine::CameraClearFlags::Depth;
    camera.depth = 10.0f;
    // A mask with the single bit of the interface layer, 1 << 5 = 32; objects on other layers are
    // not drawn by this camera.
    camera.cullingMask = 1u << kUILayer;

    engine::Canvas& canvas = engine::CreateCanvas(world, "Canvas");
    canvas.camera = &camera;
    canvas.gameObject().SetLayer(kUILayer);
    engine::Transform* canvasNode = &canvas.transform();

    // Everything goes under an inactive manager object, so the manager's Awake finds its
    // roots and screens in place, as in an authored scene.
    engine::GameObject& managerObject = engine::CreateUIObject(world, "UIManager", canvasNode);
    managerObject.GetComponent<engine::RectTransform>()->Stretch();
    managerObject.SetActive(false);
    auto root = [&](const char* name) -> engine::Transform& {
        engine::GameObject& object = engine::CreateUIObject(world, name, &managerObject.transform());
        object.GetComponent<engine::RectTransform>()->Stretch();
        return object.transform();
    };
    // The layer root is made before the dialog root, so as the earlier sibling it is drawn first
    // and dialogs appear over layers.
    engine::Transform& layerRoot = root("LayerRoot");
    engine::Transform& dlgRoot = root("DlgRoot");

    // Must come before the names are read: it adds entries for the enum names that have no class
    // yet, and leaves the screens registered earlier as they are.
    ScreenCatalog::RegisterPlaceholders();
    std::string standIns;
    for (const std::string& className : ScreenCatalog::Names()) {
        const bool isLayer = IsLayerName(className);
        // Find cannot return null here, since the name comes from the catalog itself. The pointer
        // is used at once and not kept, because a later registration may move the entries.
        engine::GameObject& screen = ScreenCatalog::Find(className)->Instantiate(isLayer ? &layerRoot : &dlgRoot);
        // The object takes the catalog's key as its name, whatever name its prefab carries.
        screen.SetName(className);
        // A name that the screen list does not give a class is served by the catalog's
        // bare stand-in: give it the same titled panel, and say so.
        if (ScreenCatalog::IsPlaceholder(className)) {
            BuildScreenPanel(screen, className, !isLayer);
            standIns += (standIns.empty() ? "" : ", ") + className;
        }
    }
    if (!standIns.empty()) engine::LogInfo("Interface: screens without a class, shown as stand-ins: " + standIns);

    engine::GameObject& moveTips = BuildMoveTips(world, &managerObject.transform());
    engine::GameObject& topMoney = BuildTopMoney(world, &managerObject.transform());

    // The component is added while its object is still inactive, which leaves time to fill in the
    // references below before its Awake runs.
    auto& manager = managerObject.AddComponent<UIManager>();
    manager.uiCamera = &camera;
    manager.moveTips = &moveTips;
    manager.shouzhi = HandSweep(*moveTips.transform().Find("Hand"));
    manager.topMoney = &topMoney;

    // Made on the canvas after the manager object, so it is the last sibling and covers every
    // screen, the hint and the counter. Its default radius of 1.2 draws nothing until someone
    // closes it.
    engine::GameObject& wipeObject = engine::CreateUIObject(world, "FadeInOut", canvasNode);
    wipeObject.GetComponent<engine::RectTransform>()->Stretch();
    manager.fadeInOut = &wipeObject.AddComponent<CircleWipe>();

    // Keep this last: a reference set after it would still be missing when the manager wakes.
    managerObject.SetActive(true);
    return manager;
}

}  // namespace game
