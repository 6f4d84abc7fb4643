// SPDX-License-Identifier: MIT
#include "screens/LoginDlg.h"

#include <string>

#include "platform/anim/Animation.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/prefs/Settings.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuild.h"
#include "screens/SmallDlgKit.h"
#include "ui/RunScreenKit.h"

namespace {

// Shows a sign-in panel and hands back one yes-or-no answer. Show stores the callback and slides
// the panel up; Login and Close both end in the coroutine Leave, which answers, plays the closing
// clip and switches the object off. closing_ is the shared guard that keeps a second click from
// starting Leave again, while the register and forget links only open an address and leave the
// panel up.
constexpr glm::vec2 kPanelSize{660, 700};
// The panel rests a little below the middle and slides in from under the screen.
constexpr float kRestY = -120.0f;
constexpr float kStartY = -1100.0f;
constexpr float kSlideSeconds = 0.3f;

void OpenSetting(const char* key) {
    // The address comes from the settings under this key; an empty one is logged and no browser is
    // opened.
    const std::string url = engine::Settings::Get().GetString(key);
    if (url.empty()) {
        engine::LogWarning(std::string("No address is set for ") + key);
        return;
    }
    engine::Device::OpenUrl(url);
}

}  // namespace

bool LoginDlg::shown() const { return gameObject().activeSelf(); }

void LoginDlg::Show(std::function<void(bool)> answer) {
    // The new callback replaces the one held before, which then gets no answer.
    callback = std::move(answer);
    closing_ = false;
    gameObject().SetActive(true);
    if (centerAnim) centerAnim->Stop();
    auto* rect = panel ? panel->GetComponent<engine::RectTransform>() : nullptr;
    // Without a panel rect the dialog is still shown and can answer; only the slide is left out.
    if (!rect) return;
    // The earlier slide is killed before the position is reset, or two tweens would write the same
    // position.
    slide_.Kill();
    rect->SetAnchoredPosition({0, kStartY});
    // Moves y from -1100 to -120 in 0.3 s. OutBack carries the panel slightly past its rest
    // position before it settles there.
    slide_ = engine::FloatTo(kStartY, kRestY, kSlideSeconds,
                             [rect](float y) {
                                 rect->SetAnchoredPosition({0, y});
                             })
                 .SetEase(engine::Ease::OutBack)
                 .SetTarget(*panel);
}

void LoginDlg::Login() {
    // Ignored while hidden or already leaving, so one showing starts Leave at most once from here
    // or from Close.
    if (!shown() || closing_) return;
    StartCoroutine(Leave(true));
}

void LoginDlg::Close() {
    if (!shown() || closing_) return;
    StartCoroutine(Leave(false));
}

void LoginDlg::Register() { OpenSetting("store.registerUrl"); }

void LoginDlg::Forget() { OpenSetting("store.forgetUrl"); }

void LoginDlg::OnClick(engine::GameObject& button) {
    const std::string& name = button.name();
    // The four names differ, so at most one of these tests matches, and an unknown button does
    // nothing.
    if (name == LOGIN_NAME) Login();
    if (name == CLOSE_NAME) Close();
    if (name == REGISTER_NAME) Register();
    if (name == FORGET_NAME) Forget();
}

engine::Routine LoginDlg::Leave(bool answer) {
    closing_ = true;
    // Ends a slide that is still running at its rest position, so that it does not move the panel
    // during the closing clip.
    slide_.Complete();
    // The callback is moved out and the member cleared before the call. The answer is therefore
    // given once, and a callback that stores a new one is not overwritten afterwards.
    auto reply = std::move(callback);
    callback = nullptr;
    if (centerAnim) centerAnim->Play("CenterOut");
    // A sign-in goes out at once; a closed panel answers on the next frame, as the panel
    // has then begun to leave.
    if (answer) {
        if (reply) reply(true);
    } else {
        co_await engine::NextFrame{};
        if (reply) reply(false);
    }
    while (centerAnim && centerAnim->IsPlaying("CenterOut")) co_await engine::NextFrame{};
    closing_ = false;
    gameObject().SetActive(false);
}

void LoginDlg::OnDisable() {
    // The object can also be switched off while Leave is still waiting. Clearing the flag here
    // keeps the next showing from ignoring its buttons.
    slide_.Kill();
    closing_ = false;
}

LoginDlg& LoginDlg::Build(engine::GameObject& root) {
    auto& dialog = root.AddComponent<LoginDlg>();
    engine::Ref<LoginDlg> self(&dialog);
    auto click = [self](engine::GameObject& button) {
        if (LoginDlg* d = self.Get()) d->OnClick(button);
    };
    const game::SmallDlgFrame frame = game::BuildSmallDlgFrame(root, kPanelSize, "Login_Title", "", click);
    dialog.centerAnim = frame.anim;
    dialog.panel = frame.panel;
    engine::World& world = root.world();
    engine::Transform* panel = &frame.panel->transform();

    engine::Image& badge = engine::CreateImage(world, "Badge", panel, "hero_0", {140, 140}, {0, 170});
    badge.raycastTarget = false;
    engine::Text& body =
        game::MakeKeyedLabel(panel, "Body", "Login_Body", 30, {560, 170}, {0, 10}, glm::vec4(0.22f, 0.18f, 0.3f, 1.0f));
    body.SetOutline(false);
    body.SetLineSpacing(1.1f);

    auto keyed = [&](const char* name, const char* sprite, const char* key, glm::vec2 size, glm::vec2 position,
                     float fontSize) {
        engine::Button& button = engine::CreateButton(world, name, panel, sprite, " ", size, position);
        // The result of Find is used unchecked, so CreateButton has to provide a child named
        // "Text" that carries a Text component.
        engine::Text& label = *button.transform().Find("Text")->gameObject().GetComponent<engine::Text>();
        label.SetFontSize(fontSize);
        label.SetOutline(true);
        label.SetOutlineColor(glm::vec4(0.08f, 0.06f, 0.18f, 1.0f));
        label.gameObject().AddComponent<game::KeyedText>().key = key;
        button.AddListener(click);
        return &button;
    };
    keyed(LOGIN_NAME, "btn_green", "Login_Store", {460, 110}, {0, -150}, 38);
    engine::Button* reg = keyed(REGISTER_NAME, "", "Login_Register", {260, 64}, {-145, -270}, 28);
    engine::Button* forget = keyed(FORGET_NAME, "", "Login_Forget", {260, 64}, {145, -270}, 28);
    for (engine::Button* link : {reg, forget}) {
        // The background is made fully transparent instead of being removed, so the links look
        // like plain text. The label changes below undo the outline that keyed() has just set.
        link->GetComponent<engine::Image>()->SetColor(glm::vec4(0.0f));
        engine::Text& label = *link->transform().Find("Text")->gameObject().GetComponent<engine::Text>();
        label.SetOutline(false);
        label.SetColor(glm::vec4(0.1f, 0.4f, 0.85f, 1.0f));
    }
    // Hidden last, once the content is complete; Show switches it on.
    root.SetActive(false);
    return dialog;
}
