// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"

namespace engine {

struct Sprite;

// A picture of the interface: a sprite of the atlas (or plain colour without one), drawn
// stretched, nine-sliced (panels and buttons keep their rounded corners at any size) or
// filled to a part: from one side (bars; a sliced sprite keeps its rounded ends) or
// around the centre (radial timers). Lives as long as its object.
class Image final : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Where the fill starts: a side for bars, the direction of the first ray for radial.
    enum class FillOrigin { Left, Right, Bottom, Top };

    // By name from the game's atlas; an unknown name is reported and draws plain colour.
    void SetSprite(std::string_view name);
    void SetSprite(const Sprite* sprite) {
        if (sprite == sprite_) return;
        sprite_ = sprite;
        MarkChanged();
    }
    const Sprite* sprite() const { return sprite_; }
    const std::string& spriteName() const;

    Type type() const { return type_; }
    void SetType(Type type) { Set(type_, type); }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { Set(fillMethod_, method); }
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin origin) { Set(fillOrigin_, origin); }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { Set(fillClockwise_, clockwise); }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    // Sizes the object to the sprite's pixels.
    void SetNativeSize();

    void Populate(Draw2D& out, const glm::mat4& matrix, const Rect2D& rect, glm::vec4 tint) override;

private:
    // Tells the list when this image hides everything under it (an opaque full-canvas backdrop).
    void NoteOpaque(Draw2D& out, const glm::mat4& m, const Rect2D& rect, glm::vec4 color) const;
    void PopulateSliced(Draw2D& out, const glm::mat4& m, const Rect2D& rect, glm::vec4 color);
    void PopulateFilled(Draw2D& out, const glm::mat4& m, const Rect2D& rect, glm::vec4 color);

    template <class T>
    void Set(T& field, T value) {
        if (field == value) return;
        field = value;
        MarkChanged();
    }

    const Sprite* sprite_ = nullptr;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    FillOrigin fillOrigin_ = FillOrigin::Top;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.0f;
};

}  // namespace engine
