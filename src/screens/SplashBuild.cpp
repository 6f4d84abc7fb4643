// SPDX-License-Identifier: MIT
#include "screens/SplashBuild.h"

#include "platform/prefs/Settings.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIBuild.h"
#include "screens/LoginDlg.h"
#include "screens/RuleDialog.h"
#include "screens/SmallDlgKit.h"
#include "screens/SplashLayer.h"
#include "ui/RunScreenKit.h"

namespace game {

namespace {

// Builds the splash scene in code: camera and canvas, title, loading bar, login buttons, the row
// with the rules and the two dialogs over them. The moving parts are handed to SplashLayer through
// its fields, and the buttons and the toggle call its methods. The root stays inactive during the
// building and is enabled as the last step, when fields, listeners and text keys are in place.
// Camera and canvas share the layer number below, and the camera's mask lets through that layer
// alone.
constexpr int kUILayer = 5;

// Needs a button with a child named "Text" that carries a Text component; neither is tested, so
// another kind of button would dereference null.
engine::Text& LabelOf(engine::Button& button) {
    return *button.transform().Find("Text")->gameObject().GetComponent<engine::Text>();
}

// Makes a button whose caption comes from the language table. The space given as caption is
// overwritten by KeyedText when the label is enabled.
engine::Button& KeyedButton(engine::Transform* parent, const char* name, const char* sprite, const char* key,
                            glm::vec2 size, glm::vec2 position, float fontSize) {
    engine::Button& button =
        engine::CreateButton(parent->gameObject().world(), name, parent, sprite, " ", size, position);
    engine::Text& label = LabelOf(button);
    label.SetFontSize(fontSize);
    label.SetOutline(true);
    label.SetOutlineColor(glm::vec4(0.08f, 0.06f, 0.18f, 1.0f));
    label.gameObject().AddComponent<KeyedText>().key = key;
    return button;
}

engine::Button& LinkButton(engine::Transform* parent, const char* name, const char* key, glm::vec2 position,
                           const std::string& url) {
    engine::Button& button =
        engine::CreateButton(parent->gameObject().world(), name, parent, "", " ", {250, 56}, position);
    // Alpha 0 hides the button's picture, so the link looks like plain text.
    button.GetComponent<engine::Image>()->SetColor(glm::vec4(0.0f));
    engine::Text& label = LabelOf(button);
    label.SetFontSize(27);
    label.SetColor(glm::vec4(1.0f, 0.86f, 0.4f, 1.0f));
    label.gameObject().AddComponent<KeyedText>().key = key;
    // The address is captured by value, because the string passed in may be gone by the time of
    // the press. The dialog is looked up at the press, since BuildSplashScene creates it after
    // these buttons.
    button.AddListener([url](engine::GameObject&) {
        if (RuleDialog* dialog = RuleDialog::instance()) dialog->OpenUrl(url);
    });
    return button;
}

}  // namespace

SplashLayer& BuildSplashScene(engine::World& world) {
    world.MakeCurrent();
    engine::GameObject& cameraObject = engine::GameObject::Create(world, "SplashCamera");
    cameraObject.SetLayer(kUILayer);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.clearFlags = engine::CameraClearFlags::SolidColor;
    // The mask has one bit per layer: 1u << 5 is 32, so objects on other layers are not drawn by
    // this camera.
    camera.cullingMask = 1u << kUILayer;

    engine::Canvas& canvas = engine::CreateCanvas(world, "SplashCanvas");
    canvas.camera = &camera;
    // Has to be the layer in the camera's mask, or the canvas would not be drawn.
    canvas.gameObject().SetLayer(kUILayer);
    engine::Transform* canvasNode = &canvas.transform();

    engine::GameObject& layerObject = engine::CreateUIObject(world, "SplashLayer", canvasNode);
    layerObject.GetComponent<engine::RectTransform>()->Stretch();
    // Switched off before anything is built under it, so that nothing below is enabled half
    // finished; the last step of the function switches it on.
    layerObject.SetActive(false);
    engine::Transform* root = &layerObject.transform();

    // Hangs on the root and not in the safe area, so the colour also fills the screen beside a
    // notch. Created first, it lies behind the rest.
    engine::Image& back = engine::CreateImage(world, "BackImage", root, "panel_dark", {0, 0});
    back.GetComponent<engine::RectTransform>()->Stretch();
    back.raycastTarget = false;
    back.SetColor(glm::vec4(0.3f, 0.36f, 0.62f, 1.0f));

    // Everything else keeps out of a notch.
    engine::GameObject& safe = engine::CreateUIObject(world, "SafeArea", root);
    safe.GetComponent<engine::RectTransform>()->Stretch();
    safe.AddComponent<engine::SafeArea>();
    engine::Transform* area = &safe.transform();

    engine::GameObject& titleBox = engine::CreateUIObject(world, "TitleBox", area, {680, 420});
    Anchor(titleBox, {0.5f, 1.0f}, {0, -330});
    engine::Image& hero = engine::CreateImage(world, "Hero", &titleBox.transform(), "hero_0", {220, 220}, {0, 40});
    hero.raycastTarget = false;
    MakeKeyedLabel(&titleBox.transform(), "Title", "Game_Title", 84, {680, 110}, {0, -140},
                   glm::vec4(1.0f, 0.86f, 0.35f, 1.0f));

    engine::GameObject& loading = engine::CreateUIObject(world, "Loading", area, {600, 120});
    Anchor(loading, {0.5f, 0.0f}, {0, 300});
    engine::Image& barBack = engine::CreateImage(world, "BarBack", &loading.transform(), "bar_bg", {560, 40}, {0, 0});
    barBack.raycastTarget = false;
    // The bar is 548 x 30 inside a back of 560 x 40, which leaves a border of 6 at the sides and 5
    // above and below.
    engine::Image& bar = engine::CreateImage(world, "Bar", &barBack.transform(), "bar_fill_yellow", {548, 30});
    // As a filled image the bar shows a share of its width from the left, so progress is set by
    // the fill amount from 0 to 1 and its size stays the same.
    bar.SetType(engine::Image::Type::Filled);
    bar.SetFillMethod(engine::Image::FillMethod::Horizontal);
    bar.SetFillOrigin(engine::Image::FillOrigin::Left);
    bar.SetFillAmount(0.0f);
    bar.raycastTarget = false;
    engine::Text& percent = MakeText(&loading.transform(), "Percent", "0%", 34, {200, 50}, {0, 50});
    MakeKeyedLabel(&loading.transform(), "Caption", "Loading", 28, {400, 44}, {0, -48},
                   glm::vec4(0.85f, 0.88f, 1.0f, 1.0f));

    // The login stage.
    engine::Button& login = KeyedButton(area, "LoginBtn", "btn_green", "Login_Store", {460, 110}, {0, 0}, 38);
    Anchor(login.gameObject(), {0.5f, 0.0f}, {0, 380});
    engine::Button& start = KeyedButton(area, "StartGameBtn", "btn_yellow", "Start_Game", {460, 120}, {0, 0}, 44);
    Anchor(start.gameObject(), {0.5f, 0.0f}, {0, 380});
    engine::Button& logout = KeyedButton(area, "LogoutBtn", "btn_grey", "Logout_Store", {220, 72}, {0, 0}, 28);
    Anchor(logout.gameObject(), {1.0f, 1.0f}, {-130, -60});

    engine::GameObject& row = engine::CreateUIObject(world, "RuleRow", area, {680, 130});
    Anchor(row, {0.5f, 0.0f}, {0, 220});
    // The box is 56 wide around x = -300 and ends at -272; the text beside it, 560 wide around x =
    // 20, begins at -260, which leaves a gap of 12.
    engine::Image& box = engine::CreateImage(world, "RuleToggle", &row.transform(), "check_box", {56, 56}, {-300, 28});
    auto& toggle = box.gameObject().AddComponent<engine::Toggle>();
    engine::Image& check = engine::CreateImage(world, "Check", &box.transform(), "icon_check", {46, 46});
    check.raycastTarget = false;
    toggle.graphic = &check.gameObject();
    engine::Text& agree = MakeKeyedLabel(&row.transform(), "AgreeText", "Rule_Agree_Text", 27, {560, 56}, {20, 28},
                                         glm::vec4(0.92f, 0.93f, 1.0f, 1.0f));
    // Left alignment keeps the words next to the box, however short the text is in a given
    // language.
    agree.SetAlignment(engine::TextAnchor::MiddleLeft);
    // The two addresses are read once, here, so a later change of the settings does not reach
    // buttons already built.
    const engine::Settings& settings = engine::Settings::Get();
    LinkButton(&row.transform(), "AgreementBtn", "Rule_Agreement", {-130, -34},
               settings.GetString("rules.agreementUrl"));
    LinkButton(&row.transform(), "PrivacyBtn", "Rule_Privacy", {150, -34}, settings.GetString("rules.privacyUrl"));

    // Added while the object is inactive, so the fields below are filled before the layer is
    // enabled.
    auto& splash = layerObject.AddComponent<SplashLayer>();
    splash.id = Enums::LayerId::SplashLayer;
    splash.backImage = &back;
    splash.jindu_tiao = &bar;
    splash.loadSliderText = &percent;
    splash.loadingObj = &loading;
    splash.loginBtn = &login.gameObject();
    splash.starBtn = &start.gameObject();
    splash.logoutBtn = &logout.gameObject();
    splash.ruleToggle = &toggle;
    splash.ruleRow = &row;

    // The listeners look the layer up through this Ref when they run and do nothing if it gives
    // null.
    engine::Ref<SplashLayer> self(&splash);
    login.AddListener([self](engine::GameObject&) {
        if (SplashLayer* s = self.Get()) s->ShowLogin();
    });
    start.AddListener([self](engine::GameObject&) {
        if (SplashLayer* s = self.Get()) s->OnStartGame();
    });
    logout.AddListener([self](engine::GameObject&) {
        if (SplashLayer* s = self.Get()) s->Logout();
    });
    toggle.AddValueChangedListener([self](bool) {
        if (SplashLayer* s = self.Get()) s->OnToggleValue();
    });

    // Both dialogs are created after the buttons in the same parent, so they lie above them when
    // shown.
    engine::GameObject& loginObject = engine::CreateUIObject(world, "LoginDlg", area);
    loginObject.GetComponent<engine::RectTransform>()->Stretch();
    // The layer keeps a pointer to the login dialog, whereas the link buttons reach the rule
    // dialog through its instance().
    splash.loginDlg = &LoginDlg::Build(loginObject);

    engine::GameObject& dialogObject = engine::CreateUIObject(world, "RuleDialog", area);
    dialogObject.GetComponent<engine::RectTransform>()->Stretch();
    RuleDialog::Build(dialogObject);

    // Has to stay last: enabling makes the keyed labels write their texts and starts the layer
    // with its fields filled in.
    layerObject.SetActive(true);
    return splash;
}

}  // namespace game
