// SPDX-License-Identifier: MIT
#include "enemies/EnemyLabel.h"

#include <algorithm>
#include <map>

#include "enemies/AiAtkHPInfo.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/SpriteAtlas.h"

namespace {

using engine::GameObject;

// Builds a camera-facing plate over an enemy, with two rows and a health bar, and places it on
// screen. Build makes the objects once and hands the texts and hearts to AiAtkHPInfo; Refresh then
// centres the rows, sizes the bar and records the plate's width. LateUpdate uses that width to
// slide the plate in from a screen edge and to lift it above plates already placed in the same
// frame, which it finds through the list behind Live. Texts and heart visibility must be set
// before Refresh, because it measures them and changes neither.
constexpr float kIcon = 0.3f;      // icon size
constexpr float kGap = 0.05f;      // icon to its number
constexpr float kHearts = 0.3f;    // spacing of the hearts of a weak enemy
constexpr float kBarWidth = 0.8f;  // the bar never grows with the numbers
constexpr float kBarHeight = 0.08f;
constexpr float kRowUp = 0.2f, kRowDown = -0.12f, kBarY = -0.36f;
constexpr float kEdgeMargin = 6.0f;  // pixels kept free at a screen edge
constexpr float kCharacterSize = 0.0068f;
// Both are positive distances: 0.2 + 0.18 = 0.38 above the centre and 0.36 + 0.08 = 0.44 below it,
// so LateUpdate reckons with a plate 0.82 tall.
constexpr float kTop = kRowUp + 0.18f, kBottom = -kBarY + kBarHeight;  // the plate's extent about its centre

// A picture of the interface atlas on a quad facing -z, so it reads like the HUD's icons;
// a plain tinted quad when the atlas has no such sprite.
GameObject& Icon(GameObject& parent, const char* name, const char* sprite, glm::vec4 fallback) {
    struct Look {
        std::shared_ptr<const engine::Mesh> mesh;
        std::shared_ptr<engine::Material> material;
    };
    static std::map<std::string, Look> looks;
    // One mesh and material per sprite name, made on the first call and shared by later icons, so
    // a change to either shows on them all and the first call's fallback colour wins.
    Look& look = looks[sprite];
    if (!look.mesh) {
        const engine::Sprite* s = engine::SpriteAtlas::Default().Find(sprite);
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
        mesh->normals.assign(4, glm::vec3(0, 0, -1));
        if (s) {
            const engine::Rect2D& r = s->uv;  // from the texture's top-left
            mesh->uv = {{r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}, {r.x, r.y}};
        }
        mesh->triangles = {0, 1, 2, 0, 2, 3};
        mesh->MarkChanged();
        look.mesh = mesh;
        look.material = engine::Material::Transparent(s ? glm::vec4(1.0f) : fallback);
        if (s) look.material->texture = engine::SpriteAtlas::Default().texture();
        look.material->doubleSided = true;
    }
    GameObject& icon = GameObject::Create(name, &parent.transform());
    icon.transform().SetLocalScale(glm::vec3(kIcon, kIcon, 1.0f));
    icon.AddComponent<engine::MeshRenderer>(look.mesh, look.material);
    return icon;
}

GameObject& Bar(GameObject& parent, const char* name, glm::vec4 colour, float z) {
    GameObject& bar = GameObject::Create(name, &parent.transform());
    auto material = engine::Material::Transparent(colour);
    material->doubleSided = true;
    bar.AddComponent<engine::MeshRenderer>(engine::Mesh::Primitive(engine::PrimitiveType::Quad), material);
    bar.transform().SetLocalPosition({0, kBarY, z});
    bar.transform().SetLocalScale({kBarWidth, kBarHeight, 1.0f});
    return bar;
}

engine::TextLabel& Text(GameObject& parent, const char* name, glm::vec4 colour) {
    GameObject& at = GameObject::Create(name, &parent.transform());
    auto& text = at.AddComponent<engine::TextLabel>();
    text.characterSize = kCharacterSize;
    text.outline = 2;
    text.color = colour;
    text.anchor = {0.0f, 0.5f};
    return text;
}

void Place(GameObject* o, float x, float y = 0.0f) {
    if (o) o->transform().SetLocalPosition({x, y, 0.0f});
}

}  // namespace

EnemyLabel& EnemyLabel::Build(GameObject& plate, AiAtkHPInfo& info) {
    GameObject& rows = GameObject::Create("AtkHp", &plate.transform());
    GameObject& attack = GameObject::Create("AtkRow", &rows.transform());
    Place(&attack, 0.0f, kRowUp);
    GameObject& sword = Icon(attack, "AtkIcon", "icon_sword", {1.0f, 0.6f, 0.25f, 1.0f});
    info.atkText = &Text(attack, "AtkText", {1.0f, 0.62f, 0.3f, 1.0f});

    GameObject& health = GameObject::Create("HpRow", &rows.transform());
    Place(&health, 0.0f, kRowDown);
    GameObject& icons = GameObject::Create("HpIcons", &health.transform());
    GameObject& number = GameObject::Create("HpNumber", &health.transform());
    GameObject& heart = Icon(number, "HpIcon", "icon_heart", {1.0f, 0.3f, 0.35f, 1.0f});
    info.hpText = &Text(number, "HpText", {1, 1, 1, 1});
    info.showHpType = {&icons, &number};
    info.hpIconList.clear();
    for (int i = 0; i < 3; ++i) info.hpIconList.push_back(&Icon(icons, "HpIcon", "icon_heart", {1, 0.3f, 0.35f, 1}));

    auto& label = plate.AddComponent<EnemyLabel>();
    label.info_ = &info;
    label.sword_ = &sword;
    label.heart_ = &heart;
    label.attackRow_ = &attack;
    // The fill a hair nearer the camera than its backing, so the two never fight.
    label.barBack_ = &Bar(plate, "BarBack", {0.08f, 0.08f, 0.1f, 0.8f}, 0.0f);
    label.barFill_ = &Bar(plate, "BarFill", {0.95f, 0.25f, 0.3f, 1.0f}, -0.01f);
    // The plate must hold its final local position before Build, since LateUpdate takes its height
    // from this copy and overwrites the transform.
    label.home_ = plate.transform().localPosition();
    return label;
}

float EnemyLabel::TextWidth(const engine::TextLabel& text) const {
    if (engine::Font* font = engine::Font::Get(text.fontSize))
        return font->MeasureWidth(text.text) * text.characterSize;
    // No font (a bare test): about half an em a character.
    return static_cast<float>(text.text.size()) * 0.55f * static_cast<float>(text.fontSize) * text.characterSize;
}

void EnemyLabel::Refresh(int attack, int health, int value, int max) {
    width_ = kBarWidth;
    // A row is an icon and its number, centred as a whole.
    auto row = [this](GameObject* icon, engine::TextLabel* text) {
        // With a text 0.3 wide, w is 0.65: the icon's centre goes to -0.175 and the text starts at
        // 0.025, ending at 0.325, which is w / 2.
        const float w = kIcon + kGap + (text ? TextWidth(*text) : 0.0f);
        Place(icon, -w / 2 + kIcon / 2);
        if (text) Place(&text->gameObject(), -w / 2 + kIcon + kGap);
        width_ = std::max(width_, w);
    };
    // An enemy that deals no blow of its own (the bomb) shows no "x0" of it.
    if (attackRow_) attackRow_->SetActive(attack > 0);
    if (attack > 0) row(sword_, info_ ? info_->atkText : nullptr);
    if (health > 3) {
        row(heart_, info_ ? info_->hpText : nullptr);
    } else if (info_) {
        // Counts the visible hearts first, as centring needs the total: three go to -0.3, 0 and
        // 0.3, two to -0.15 and 0.15. Inactive ones take no place, which is why k runs apart from
        // i.
        int shown = 0;
        for (GameObject* h : info_->hpIconList) shown += h && h->activeSelf() ? 1 : 0;
        for (size_t i = 0, k = 0; i < info_->hpIconList.size(); ++i) {
            GameObject* h = info_->hpIconList[i];
            if (!h || !h->activeSelf()) continue;
            Place(h, (static_cast<float>(k++) - static_cast<float>(shown - 1) / 2.0f) * kHearts);
        }
        width_ = std::max(width_, static_cast<float>(shown) * kHearts);
    }
    // The casts keep 3 / 4 at 0.75 instead of integer 0; a max of zero or less gives an empty bar,
    // not a division by zero.
    fill_ = max > 0 ? std::clamp(static_cast<float>(value) / static_cast<float>(max), 0.0f, 1.0f) : 0.0f;
    if (barFill_) {
        barFill_->SetActive(fill_ > 0.0f);
        // Moves the centre as the quad shrinks, to hold the left end at -0.4: a fill of 0.5 puts
        // it at -0.2 with width 0.4, spanning -0.4 to 0.
        barFill_->transform().SetLocalPosition({-kBarWidth / 2 + kBarWidth * fill_ / 2, kBarY, -0.01f});
        barFill_->transform().SetLocalScale({kBarWidth * fill_, kBarHeight, 1.0f});
    }
}

std::vector<EnemyLabel*>& EnemyLabel::Live() {
    static std::vector<EnemyLabel*> live;
    return live;
}

void EnemyLabel::OnEnable() {
    auto& live = Live();
    if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
    // Forgets the last placement, so that other plates ignore the old rect_ until LateUpdate sets
    // a new one.
    placedFrame_ = -1;
}

// The list holds bare pointers, so a label has to leave it before it is destroyed.
void EnemyLabel::OnDisable() { std::erase(Live(), this); }

void EnemyLabel::LateUpdate() {
    engine::Camera* camera = engine::Camera::main();
    engine::Transform* parent = transform().parent();
    if (!camera || !parent) return;
    const glm::quat facing = camera->transform().rotation();
    transform().SetRotation(facing);
    const glm::vec3 base = parent->position() + glm::vec3(0.0f, home_.y, 0.0f);
    const glm::vec3 right = facing * glm::vec3(1, 0, 0);
    shift_ = 0.0f;
    const glm::vec3 l = camera->WorldToScreenPoint(base - right * (width_ / 2));
    const glm::vec3 r = camera->WorldToScreenPoint(base + right * (width_ / 2));
    const engine::Rect2D screen = camera->pixelRect();
    // Both ends must lie in front of the camera and over a pixel apart, or the division below has
    // no usable scale.
    if (l.z > 0.0f && r.z > 0.0f && r.x - l.x > 1.0f) {
        // A plate 0.8 wide over 80 pixels gives 0.01 units a pixel; a left end at -4 on a screen
        // starting at 0 is 10 pixels short of the margin and shifts right by 0.1.
        const float unitsPerPixel = width_ / (r.x - l.x);
        if (l.x < screen.x + kEdgeMargin)
            shift_ = (screen.x + kEdgeMargin - l.x) * unitsPerPixel;
        else if (r.x > screen.x + screen.w - kEdgeMargin)
            shift_ = -(r.x - (screen.x + screen.w - kEdgeMargin)) * unitsPerPixel;
    }
    // A plate that would cover one placed before it this frame rises above it: two enemies
    // side by side keep both their numbers.
    const glm::vec3 up = facing * glm::vec3(0, 1, 0);
    lift_ = 0.0f;
    // Recomputes rect_ from the current shift_ and lift_, so it must run again after each change
    // of lift_ for the overlap test to see it.
    auto place = [&] {
        const glm::vec3 at = base + right * shift_ + up * lift_;
        const glm::vec3 a = camera->WorldToScreenPoint(at - right * (width_ / 2) - up * kBottom);
        const glm::vec3 b = camera->WorldToScreenPoint(at + right * (width_ / 2) + up * kTop);
        rect_ = {a.x, a.y, b.x, b.y};
        return at;
    };
    glm::vec3 at = place();
    const long long frame = engine::Time::frameCount();
    // A rise can run into a plate already passed in the list, so the list is gone through again
    // until nothing moves, four times at most.
    for (int pass = 0; pass < 4; ++pass) {
        bool moved = false;
        for (const EnemyLabel* other : Live()) {
            // Plates not yet placed this frame are skipped: their rect_ is old, and they give way
            // to this one in their own turn.
            if (other == this || other->placedFrame_ != frame) continue;
            const glm::vec4& o = other->rect_;
            if (rect_.x >= o.z || rect_.z <= o.x || rect_.y >= o.w || rect_.w <= o.y) continue;
            const float height = std::max(1.0f, rect_.w - rect_.y);
            // Turns pixels into world units: with the plate 82 pixels tall, a bottom at 280 under
            // a top at 300 needs 22 pixels, two of them a gap, so 22 * 0.82 / 82 = 0.22.
            lift_ += (o.w - rect_.y + 2.0f) * (kTop + kBottom) / height;
            at = place();
            moved = true;
        }
        if (!moved) break;
    }
    placedFrame_ = frame;
    transform().SetPosition(at);
}
