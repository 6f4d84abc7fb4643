// SPDX-License-Identifier: MIT
#include "platform/ui/SandboxCanvas.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIBuild.h"

namespace engine {
namespace {

// Runs the radial fill round once every four seconds and shows its share.
class SandboxSpinner final : public Behaviour {
public:
    // Both references are looked up again on every Update: without the image nothing happens,
    // without the label only the fill advances.
    Ref<Image> fill;
    Ref<Text> label;
    void Update() override {
        Image* image = fill.Get();
        if (!image) return;
        // A quarter turn per second, starting at 0.3: the share reaches 1 and wraps to 0 after 2.8
        // seconds, then every 4. The remainder is taken in double before narrowing, so a long
        // running time does not coarsen the motion.
        const float t = static_cast<float>(std::fmod(world().clock().time() * 0.25 + 0.3, 1.0));
        image->SetFillAmount(t);
        // The cast truncates and the share stays below one turn, so the label normally runs from
        // 0% to 99%.
        if (Text* text = label.Get()) text->SetText(std::to_string(static_cast<int>(t * 100.0f)) + "%");
    }
};

// The result is dereferenced unchecked, so the object must already have a RectTransform.
RectTransform& Rt(GameObject& o) { return *o.GetComponent<RectTransform>(); }
// For components, going through their object; a GameObject argument picks the plain overload
// above.
template <class T>
RectTransform& Rt(T& component) {
    return *component.gameObject().template GetComponent<RectTransform>();
}

// Both anchors take the same point, so the object's size comes from its size delta alone and does
// not follow the parent. The position is then the offset of the pivot from that point.
void Place(RectTransform& rt, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position) {
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(pivot);
    rt.SetAnchoredPosition(position);
}

const glm::vec4 kInk{0.35f, 0.2f, 0.08f, 1.0f};
const glm::vec4 kWhite{1.0f};

}  // namespace

// Builds from parent to child, since each creation call needs the Transform of the object above
// it.
Canvas& BuildSandboxCanvas(World& world) {
    Canvas& canvas = CreateCanvas(world, "SandboxCanvas", 0);
    GameObject& safe = CreateUIObject(world, "SafeArea", &canvas.transform());
    safe.AddComponent<SafeArea>();
    // Both panels hang below the safe-area object, not directly below the canvas, so they follow
    // its anchors.
    Transform* root = &safe.transform();

    // Top: a panel with texts and a radial fill.
    Image& panel = CreateImage(world, "Panel", root, "panel", {680, 420});
    // With anchor and pivot both at the top centre, the panel's upper edge lies 56 units below the
    // root's.
    Place(Rt(panel), {0.5f, 1}, {0.5f, 1}, {0, -56});
    Transform* top = &panel.transform();

    Image& ribbon = CreateImage(world, "Ribbon", top, "title_ribbon", {380, 76});
    // The ribbon is centred on the panel's upper edge, so half of its 76 units, 38, stands out
    // above and still fits in the 56-unit gap.
    Place(Rt(ribbon), {0.5f, 1}, {0.5f, 0.5f}, {0, 0});
    Text& title = CreateText(world, "Title", &ribbon.transform(), "界面测试 Sandbox", 34, {360, 64});
    title.SetColor(kWhite);
    title.SetOutline(true);
    title.SetOutlineColor({0.55f, 0.25f, 0.05f, 1.0f});

    Text& chinese =
        CreateText(world, "ChineseText", top, "你好，世界！这是中文和 English 混排的自动换行文本。", 32, {430, 130});
    Place(Rt(chinese), {0, 1}, {0, 1}, {32, -70});
    chinese.SetAlignment(TextAnchor::UpperLeft);
    chinese.SetColor(kInk);
    chinese.SetLineSpacing(1.1f);

    Text& english = CreateText(world, "EnglishText", top,
                               "Hello! Texts wrap inside their box, with outlines and line spacing.", 28, {430, 120});
    // The Chinese text covers 70 to 200 units below the panel's top, so starting at 215 leaves a
    // gap of 15.
    Place(Rt(english), {0, 1}, {0, 1}, {32, -215});
    english.SetAlignment(TextAnchor::UpperLeft);
    english.SetColor({0.15f, 0.3f, 0.55f, 1.0f});

    Image& ringBack = CreateImage(world, "RadialBack", top, "ring", {170, 170});
    // The centre is 115 units in from the right edge; with a radius of 85 that leaves a margin of
    // 30.
    Place(Rt(ringBack), {1, 0.5f}, {0.5f, 0.5f}, {-115, -10});
    ringBack.SetColor({0.85f, 0.75f, 0.6f, 1.0f});
    Image& radial = CreateImage(world, "RadialFill", &ringBack.transform(), "ring", {170, 170});
    radial.SetType(Image::Type::Filled);
    radial.SetFillMethod(Image::FillMethod::Radial360);
    radial.SetFillOrigin(Image::FillOrigin::Top);
    radial.SetColor({1.0f, 0.55f, 0.1f, 1.0f});
    // Only a starting value: the spinner added below overwrites it, and the label's text, whenever
    // it updates.
    radial.SetFillAmount(0.7f);
    Text& percent = CreateText(world, "Percent", &ringBack.transform(), "70%", 36, {120, 60});
    percent.SetColor(kInk);
    auto& spinner = radial.gameObject().AddComponent<SandboxSpinner>();
    spinner.fill = &radial;
    spinner.label = &percent;

    Image& barBack = CreateImage(world, "Bar", top, "bar_bg", {600, 34});
    Place(Rt(barBack), {0.5f, 0}, {0.5f, 0}, {0, 34});
    Image& barFill = CreateImage(world, "BarFill", &barBack.transform(), "bar_fill_yellow", {600, 34});
    barFill.SetType(Image::Type::Filled);
    barFill.SetFillMethod(Image::FillMethod::Horizontal);
    barFill.SetFillOrigin(Image::FillOrigin::Left);
    barFill.SetFillAmount(0.65f);
    for (int i = 0; i < 3; ++i) {
        // Each name serves as both the object's name and its sprite's.
        static const char* kIcons[] = {"icon_coin", "icon_star", "icon_heart"};
        Image& icon = CreateImage(world, kIcons[i], top, kIcons[i], {56, 56});
        // A step of 64 for icons 56 wide leaves gaps of 8: they start at 40, 104 and 168. At
        // height 80 they clear the bar, which spans 34 to 68.
        Place(Rt(icon), {0, 0}, {0, 0}, {40.0f + 64.0f * static_cast<float>(i), 80});
    }

    // Bottom: a counting button, a toggle and a scroll view.
    Image& lower = CreateImage(world, "Controls", root, "panel_blue", {680, 380});
    Place(Rt(lower), {0.5f, 0}, {0.5f, 0}, {0, 24});
    Transform* bottom = &lower.transform();

    Button& count = CreateButton(world, "CountBtn", bottom, "btn_green", "按下 0 次", {300, 100});
    Place(Rt(count), {0, 1}, {0, 1}, {32, -30});
    // Used without a check, so CreateButton has to have put a Text under the button.
    Text* countLabel = count.GetComponentInChildren<Text>();
    countLabel->SetColor(kWhite);
    // The listener runs after this function has returned, so the counter lives on the heap and is
    // owned by the capture; copies of the listener share one count.
    auto presses = std::make_shared<int>(0);
    count.AddListener([presses, label = Ref<Text>(countLabel)](GameObject&) {
        ++*presses;
        if (Text* text = label.Get()) text->SetText("按下 " + std::to_string(*presses) + " 次");
    });

    Image& toggleBack = CreateImage(world, "SoundToggle", bottom, "toggle_bg", {120, 64});
    Place(Rt(toggleBack), {1, 1}, {1, 1}, {-40, -48});
    auto& toggle = toggleBack.gameObject().AddComponent<Toggle>();
    Image& on = CreateImage(world, "On", &toggleBack.transform(), "toggle_on", {120, 64});
    Rt(on).Stretch();
    Image& knob = CreateImage(world, "Knob", &toggleBack.transform(), "toggle_knob", {54, 54});
    // Starts on the off side, matching the listener's false case.
    Place(Rt(knob), {0, 0.5f}, {0.5f, 0.5f}, {32, 0});
    toggle.graphic = &on.gameObject();
    toggle.AddValueChangedListener([k = Ref<RectTransform>(&Rt(knob))](bool isOn) {
        RectTransform* rt = k.Get();
        if (!rt) return;
        const float side = isOn ? 1.0f : 0.0f;
        // Anchor and offset flip together, so the knob's centre sits 32 units inside either end;
        // at 54 wide it keeps a margin of 5.
        rt->SetAnchors({side, 0.5f}, {side, 0.5f});
        rt->SetAnchoredPosition({isOn ? -32.0f : 32.0f, 0});
    });
    // Comes after the listener is registered, so a change reported by this call also moves the
    // knob.
    toggle.SetIsOn(true);
    Text& toggleLabel = CreateText(world, "SoundLabel", bottom, "音效", 30, {100, 64});
    // The toggle spans 40 to 160 units from the right edge; the label ends at 170, leaving 10
    // between them.
    Place(Rt(toggleLabel), {1, 1}, {1, 1}, {-170, -48});
    toggleLabel.SetColor({0.1f, 0.25f, 0.5f, 1.0f});

    Image& view = CreateImage(world, "ScrollView", bottom, "panel_inner", {620, 190});
    Place(Rt(view), {0.5f, 0}, {0.5f, 0}, {0, 26});
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    constexpr int kCards = 10;
    constexpr float kStep = 140.0f;
    // Ten steps of 140 plus 20 make 1420 units; in a view 620 wide that leaves 800 to scroll.
    GameObject& content = CreateUIObject(world, "Content", &view.transform(), {kCards * kStep + 20.0f, 190});
    Place(Rt(content), {0, 0.5f}, {0, 0.5f}, {0, 0});
    scroll.content = &Rt(content);
    for (int i = 0; i < kCards; ++i) {
        // The first six cards are open and the last four locked.
        const bool locked = i >= 6;
        Image& card = CreateImage(world, "Card" + std::to_string(i + 1), &content.transform(),
                                  locked ? "card_locked" : (i == 0 ? "card_selected" : "card"), {120, 160});
        // Cards are 120 wide on a step of 140, so gaps are 20; the last one ends at 1400, which
        // leaves the same 20 at the content's right end.
        Place(Rt(card), {0, 0.5f}, {0, 0.5f}, {20.0f + kStep * static_cast<float>(i), 0});
        CreateImage(world, "Icon", &card.transform(), locked ? "icon_lock" : "icon_star", {64, 64}, {0, 22});
        Text& name =
            CreateText(world, "Name", &card.transform(), "关卡 " + std::to_string(i + 1), 26, {110, 40}, {0, -46});
        name.SetColor(locked ? glm::vec4(0.3f, 0.32f, 0.36f, 1.0f) : kInk);
    }
    return canvas;
}

}  // namespace engine
