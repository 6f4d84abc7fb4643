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
    void SetSprite(const Sprite* sprite) { sprite_ = sprite; }
    const Sprite* sprite() const { return sprite_; }
    const std::string& spriteName() const;

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    FillOrigin fillOrigin = FillOrigin::Top;
    bool fillClockwise = true;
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

    const Sprite* sprite_ = nullptr;
    float fillAmount_ = 1.0f;
};

}  // namespace engine
