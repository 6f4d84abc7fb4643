// SPDX-License-Identifier: MIT
// The home layer on screens of any height: the top band hangs from the top edge (below a
// notch), the panels stand on the bottom edge, and what is left between them, the open
// middle, holds the side buttons and frames the hero preview. The report's "home" section
// gives the rectangles as drawn, so a test can see that nothing overlaps.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "run/RewardPlayer.h"
#include "screens/MainLayer.h"
#include "ui/AdapterSafeArea.h"

namespace {

// Air between the open middle's content and the bands around it.
constexpr float kMargin = 12.0f;
// One side button with its caption: from its centre up to the button's edge and down to
// the caption's lower edge; two of them stand kSideGap apart.
constexpr float kSideAbove = MainLayer::kSideButton / 2.0f;
constexpr float kSideBelow = MainLayer::kSideButton / 2.0f - 4.0f + MainLayer::kSideCaption.y / 2.0f;
constexpr float kSideGap = 23.0f;
constexpr float kSideColumn = 2.0f * (kSideAbove + kSideBelow) + kSideGap;
// The side buttons' centre from the screen's left edge; their captions are the widest part.
constexpr float kSideX = 62.0f;
constexpr float kSideRight = kSideX + MainLayer::kSideCaption.x / 2.0f;
// The hero on its turntable as the stage's camera sees it: its height and width over the
// distance, as the tangent of half the angle each takes (measured on the widest hero).
constexpr float kHeroTall = 0.195f;
constexpr float kHeroWide = 0.209f;
// How much of the frame the hero may take, so it never touches the frame's edge.
constexpr float kFillHeight = 0.74f;
constexpr float kFillWidth = 0.86f;

nlohmann::ordered_json Json(const engine::Rect2D& r) { return {r.x, r.y, r.w, r.h}; }

// The bounds of everything drawn under `object`, in canvas units; empty when nothing is.
engine::Rect2D DrawnBounds(const engine::GameObject& object) {
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const engine::Graphic* graphic : object.GetComponentsInChildren<engine::Graphic>()) {
        const auto* rect = graphic->gameObject().GetComponent<engine::RectTransform>();
        if (!rect) continue;
        const engine::Rect2D r = rect->canvasRect();
        x0 = std::min(x0, r.x), y0 = std::min(y0, r.y), x1 = std::max(x1, r.xMax()), y1 = std::max(y1, r.yMax());
    }
    if (x1 < x0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// The screen bounds of the preview's meshes as its camera draws them, in canvas units.
engine::Rect2D HeroBounds(const RewardPlayer& stage, const engine::Canvas& canvas) {
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const engine::MeshRenderer* renderer : stage.gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!renderer->mesh || !stage.camera->Culls(renderer->gameObject().layer())) continue;
        const glm::mat4 world = renderer->DrawMatrix();
        for (const glm::vec3& v : renderer->mesh->vertices) {
            const glm::vec3 screen = stage.camera->WorldToScreenPoint(glm::vec3(world * glm::vec4(v, 1.0f)));
            if (screen.z <= 0.0f) continue;
            const glm::vec2 p = canvas.ScreenToCanvas({screen.x, screen.y});
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
    }
    if (x1 < x0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void MainLayer::LayOut() {
    const auto* canvas = GetComponentInParent<engine::Canvas>();
    if (!canvas) return;
    const glm::vec2 size = canvas->size();
    const engine::Rect2D pixels = canvas->pixelRect();
    if (size.x <= 0.0f || size.y <= 0.0f || pixels.w <= 0.0f || pixels.h <= 0.0f) return;
    const float notch = game::UnsafeTop(canvas);
    // The open middle, from the canvas's bottom edge.
    const float top = size.y - notch - kTopBandDepth - kMargin;
    const float bottom = kPanelsHeight + kMargin;
    const float open = std::max(top - bottom, 1.0f);

    // The side buttons from the top of the middle down, smaller where it is short (a notch
    // on a 9:16 screen).
    const float scale = std::min(1.0f, open / kSideColumn);
    float y = top - kSideAbove * scale;
    for (engine::GameObject* button : sideButtons_) {
        if (auto* rect = button->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({kSideX - size.x / 2.0f, y - size.y / 2.0f});
        button->transform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
        y -= (kSideAbove + kSideBelow + kSideGap) * scale;
    }

    // The hero's frame: the whole middle, clear of the side buttons on both sides so the
    // hero stands in the middle of the screen.
    const float side = kSideRight + kMargin;
    const glm::vec2 low = canvas->CanvasToScreen({side, bottom});
    const glm::vec2 high = canvas->CanvasToScreen({size.x - side, bottom + open});
    homePreview_ = engine::Rect2D{(low.x - pixels.x) / pixels.w, (low.y - pixels.y) / pixels.h,
                                  (high.x - low.x) / pixels.w, (high.y - low.y) / pixels.h};
    // As close as the frame allows: the hero fills most of its height, or of its width
    // where the frame is tall and narrow (a 9:19.5 screen).
    const float framePixelsHigh = high.y - low.y;
    const float framePixelsWide = high.x - low.x;
    const float tanHalf =
        std::max(kHeroTall / kFillHeight, kHeroWide * framePixelsHigh / (kFillWidth * framePixelsWide));
    homeFov_ = glm::degrees(2.0f * std::atan(tanHalf));
    const RewardPlayer* stage = RewardPlayer::instance();
    if (previewFramed_ && stage && stage->camera) {
        stage->camera->rect = homePreview_;
        stage->camera->fieldOfView = homeFov_;
    }
}

nlohmann::ordered_json MainLayer::LayoutReport() const {
    nlohmann::ordered_json report;
    report["shown"] = gameObject().activeInHierarchy();
    const auto* canvas = GetComponentInParent<engine::Canvas>();
    if (!canvas || !gameObject().activeInHierarchy()) return report;
    report["canvas"] = {canvas->size().x, canvas->size().y};
    report["notch"] = game::UnsafeTop(canvas);
    // Each part a finger or an eye tells apart; backgrounds and the settings' drop-down
    // (which opens over the middle on purpose) are left out.
    static constexpr const char* kParts[] = {"TopMoney",   "SetBtn",    "HpInfo",   "AtkInfo",    "SignInBtn",
                                             "SkinBtn",    "UpInfo",    "BuyInfo",  "TryInfo",    "HeroBtn",
                                             "WeaponBtn",  "EffectBtn", "HeroList", "WeaponList", "EffectList",
                                             "ScrollView", "StarBtn"};
    nlohmann::ordered_json widgets = nlohmann::ordered_json::object();
    for (const char* name : kParts) {
        const engine::Transform* part = transform().FindDeep(name);
        if (!part || !part->gameObject().activeInHierarchy()) continue;
        const engine::Rect2D r = DrawnBounds(part->gameObject());
        if (!r.empty()) widgets[name] = Json(r);
    }
    report["widgets"] = widgets;
    const RewardPlayer* stage = RewardPlayer::instance();
    if (stage && stage->camera && previewFramed_) {
        const engine::Rect2D px = stage->camera->pixelRect();
        const glm::vec2 low = canvas->ScreenToCanvas({px.x, px.y});
        const glm::vec2 high = canvas->ScreenToCanvas({px.xMax(), px.yMax()});
        report["preview"] = {low.x, low.y, high.x - low.x, high.y - low.y};
        const engine::Rect2D hero = HeroBounds(*stage, *canvas);
        report["hero"] = hero.empty() ? nlohmann::ordered_json(nullptr) : Json(hero);
    }
    return report;
}
