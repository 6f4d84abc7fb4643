// SPDX-License-Identifier: MIT
#include "app/FpsOverlay.h"

#include "core/FPS.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuild.h"

namespace game {

namespace {

// Shows the label only in frames in which the meter drew it.
class FpsLabel : public engine::Behaviour {
public:
    engine::Text* text = nullptr;
    // Starts at -1, which no frame number equals, so the label stays hidden until the first draw.
    long long drawnFrame = -1;

    void LateUpdate() override {
        // A frame without a draw hides the label by itself; no one has to switch it off.
        if (text) text->gameObject().SetActive(drawnFrame == engine::Time::frameCount());
    }
};

}  // namespace

void BuildFpsOverlay(engine::World& world) {
    engine::Canvas& canvas = engine::CreateCanvas(world, "FPSCanvas", 1000);
    engine::Text& text =
        engine::CreateText(world, "FPSLabel", &canvas.transform(), "", FPS::kFontSize, {360, 60}, {16, -16});
    auto& rect = *text.GetComponent<engine::RectTransform>();
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    text.SetAlignment(engine::TextAnchor::UpperLeft);
    text.gameObject().SetActive(false);
    // The component sits on the canvas and not on the label it hides, so hiding the label does not
    // stop its own updates.
    auto& label = canvas.gameObject().AddComponent<FpsLabel>();
    label.text = &text;

    FPS::UseWallClock();
    // The drawer keeps a reference to this component, so it may be called only while the canvas
    // lives. Stamping the frame number is what makes LateUpdate show the text.
    FPS::drawer = [&label](const std::string& caption, int fontSize, const glm::vec4& color) {
        label.text->SetText(caption);
        label.text->SetColor(color);
        label.text->SetFontSize(static_cast<float>(fontSize));
        label.drawnFrame = engine::Time::frameCount();
    };
}

}  // namespace game
