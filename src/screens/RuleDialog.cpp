// SPDX-License-Identifier: MIT
#include "screens/RuleDialog.h"

#include <fstream>
#include <iterator>

#include "core/AppData.h"
#include "platform/anim/Animation.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/prefs/Paths.h"
#include "platform/prefs/Settings.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuild.h"
#include "screens/SmallDlgKit.h"
#include "ui/RunScreenKit.h"

namespace {

// Shows the rules summary with two links and two answer buttons, and hands the answer to a
// callback that is used once. Build creates the widgets and registers the dialog in this shared
// reference; Show then loads the text for the current language, stores the callback and activates
// the object. OnClick turns the pressed button into true or false. The file helpers report failure
// through a string that must be empty on entry, since a reason left in it makes even a good file
// count as failed.
engine::Ref<RuleDialog>& Instance() {
    static engine::Ref<RuleDialog> instance;
    return instance;
}

// A summary, not a book: anything longer is not the file we ship.
constexpr std::size_t kMaxRulesBytes = 16 * 1024;

}  // namespace

RuleDialog* RuleDialog::instance() { return Instance().Get(); }

// For a dialog made by Build this sets the same reference again; it matters for a component added
// in another way.
void RuleDialog::Awake() { Instance() = engine::Ref<RuleDialog>(this); }

void RuleDialog::OnDestroy() {
    // Clears the reference only if it still points here, so an old dialog destroyed late does not
    // unregister a newer one.
    if (Instance().Get() == this) Instance() = engine::Ref<RuleDialog>();
}

// A callback still waiting from an earlier Show is replaced without being called. A problem with
// the text is only logged: the dialog opens anyway, with the fallback line as its body.
void RuleDialog::Show(std::function<void(bool)> callback) {
    onCloseCallBack = std::move(callback);
    std::string problem;
    const std::string text = LoadRulesText(problem);
    if (!problem.empty()) engine::LogWarning(problem);
    game::SetText(body, text);
    gameObject().SetActive(true);
    if (centerAnim) {
        centerAnim->Stop();
        centerAnim->Play("CenterIn");
    }
}

// Drops the callback without answering it. Code that needs the answer must take the callback out
// first, as OnClick does.
void RuleDialog::Hide() {
    onCloseCallBack = nullptr;
    gameObject().SetActive(false);
}

void RuleDialog::OnClick(engine::GameObject& button) {
    const std::string& name = button.name();
    if (name != CANCEL_NAME && name != CONFIRM_NAME) return;
    // Hidden before the answer goes out, so an answer that shows the dialog again keeps it.
    auto callback = std::move(onCloseCallBack);
    Hide();
    // Show may have been given an empty function, and calling one would throw.
    if (callback) callback(name == CONFIRM_NAME);
}

void RuleDialog::OpenUrl(const std::string& url) { engine::Device::OpenUrl(url); }

namespace {

// The text of `path`, or empty with the reason in `problem`.
std::string ReadRulesFile(const std::filesystem::path& path, std::string& problem) {
    // Binary mode keeps the bytes as stored, so the size limit and the search for zero bytes apply
    // to the file's real content.
    std::ifstream in(path, std::ios::binary);
    std::string text;
    if (in) {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) {
            problem = "The rules text " + path.string() + " cannot be read";
        } else if (text.size() > kMaxRulesBytes) {
            // The limit itself is allowed: 16384 bytes pass, 16385 do not.
            problem =
                "The rules text " + path.string() + " is longer than " + std::to_string(kMaxRulesBytes) + " bytes";
        } else if (text.find('\0') != std::string::npos) {
            problem = "The rules text " + path.string() + " is not text";
        } else if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
            // A file of nothing but spaces, tabs and line breaks counts as empty.
            problem = "The rules text " + path.string() + " is empty";
        }
    } else {
        problem = "The rules text " + path.string() + " is missing";
    }
    // Text that failed a check is dropped whole, never returned in part.
    if (!problem.empty()) return {};
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// Every language other than English gets the Chinese file.
std::filesystem::path RulesFile(const std::filesystem::path& assetsDir, Enums::LanguageType language) {
    return assetsDir / "rules" / (language == Enums::LanguageType::English ? "rules_english.txt" : "rules_chinese.txt");
}

}  // namespace

// On failure the return value is already fit for display, so a caller that must tell the two apart
// has to look at `problem`.
std::string RuleDialog::LoadRulesText(std::string& problem) {
    const std::string text =
        ReadRulesFile(RulesFile(engine::Paths::assets(), AppData::instance().languageType), problem);
    if (!problem.empty()) return game::TableText("Rule_Text_Missing");
    return text;
}

// Tries Chinese first and stops at the first failure, so `error` names one file even if both are
// bad. It applies the same checks as the dialog, the length limit included.
bool RuleDialog::CheckTexts(const std::filesystem::path& assetsDir, std::string& error) {
    for (Enums::LanguageType language : {Enums::LanguageType::Chinese, Enums::LanguageType::English}) {
        ReadRulesFile(RulesFile(assetsDir, language), error);
        if (!error.empty()) return false;
    }
    return true;
}

RuleDialog& RuleDialog::Build(engine::GameObject& root) {
    auto& dialog = root.AddComponent<RuleDialog>();
    // Found while it is still hidden, before it has ever run.
    Instance() = engine::Ref<RuleDialog>(&dialog);
    engine::Ref<RuleDialog> self(&dialog);
    auto click = [self](engine::GameObject& button) {
        if (RuleDialog* d = self.Get()) d->OnClick(button);
    };
    const game::DialogFrame frame = game::BuildDialogFrame(root, {680, 1100}, {0, 0});
    dialog.centerAnim = frame.anim;
    engine::World& world = root.world();
    engine::Transform* panel = &frame.panel->transform();
    engine::Image& ribbon = engine::CreateImage(world, "Ribbon", panel, "title_ribbon", {600, 122}, {0, 520});
    game::MakeKeyedLabel(&ribbon.transform(), "Title", "Rule_Title", 40, {520, 78}, {0, 10},
                         glm::vec4(1.0f, 0.98f, 0.9f, 1.0f));
    engine::Image& page = engine::CreateImage(world, "Page", panel, "panel_inner", {620, 790}, {0, 50});
    // Page and body are left out of hit testing; they are only there to be read.
    page.raycastTarget = false;
    engine::Text& text = engine::CreateText(world, "Body", &page.transform(), "", 23, {584, 766});
    text.SetAlignment(engine::TextAnchor::UpperLeft);
    text.SetLineSpacing(1.1f);
    text.SetColor(glm::vec4(0.22f, 0.18f, 0.3f, 1.0f));
    text.raycastTarget = false;
    dialog.body = &text;

    const engine::Settings& settings = engine::Settings::Get();
    // The helper itself may capture by reference because it runs only inside Build. The listener
    // inside it runs later, so it holds its own copies of `self` and `url`.
    auto link = [&](const char* name, const char* key, const std::string& url, float x) {
        engine::Button& button = engine::CreateButton(world, name, panel, "", " ", {290, 64}, {x, -385});
        button.GetComponent<engine::Image>()->SetColor(glm::vec4(0.0f));
        // Neither lookup is checked for null: this relies on CreateButton making a child called
        // "Text" that has a Text component.
        engine::Text& label = *button.transform().Find("Text")->gameObject().GetComponent<engine::Text>();
        label.SetFontSize(28);
        label.SetColor(glm::vec4(0.1f, 0.4f, 0.85f, 1.0f));
        label.SetOutline(false);
        label.gameObject().AddComponent<game::KeyedText>().key = key;
        button.AddListener([self, url](engine::GameObject&) {
            if (RuleDialog* d = self.Get()) d->OpenUrl(url);
        });
    };
    // The addresses are read once, here; a later change of the settings does not reach the links.
    // At 290 wide and 300 apart, the two leave a gap of 10.
    link("AgreementLink", "Rule_Agreement", settings.GetString("rules.agreementUrl"), -150);
    link("PrivacyLink", "Rule_Privacy", settings.GetString("rules.privacyUrl"), 150);

    auto keyedButton = [&](const char* name, const char* sprite, const char* key, float x) {
        engine::Button& button = engine::CreateButton(world, name, panel, sprite, " ", {260, 100}, {x, -475});
        engine::Text& label = *button.transform().Find("Text")->gameObject().GetComponent<engine::Text>();
        label.SetFontSize(36);
        label.SetOutline(true);
        label.gameObject().AddComponent<game::KeyedText>().key = key;
        button.AddListener(click);
    };
    // The object names are what OnClick compares, so both places must use the same constants.
    keyedButton(CANCEL_NAME, "btn_grey", "Rule_Cancel", -150);
    keyedButton(CONFIRM_NAME, "btn_green", "Rule_Confirm", 150);
    root.SetActive(false);
    return dialog;
}
