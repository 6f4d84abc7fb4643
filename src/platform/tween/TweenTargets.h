// SPDX-License-Identifier: MIT
#pragma once

#include <glm/glm.hpp>

namespace engine {

// What a widget offers so that FadeTo, ColorTo and FillTo can tween it. A widget that is a
// Component gets its tweens tied to its object's life automatically.

// An opacity in [0, 1] (a canvas group, a text, an image).
class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;
    virtual float GetTweenAlpha() const = 0;
    virtual void SetTweenAlpha(float alpha) = 0;
};

// A colour as red, green, blue, alpha in [0, 1].
class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual glm::vec4 GetTweenColor() const = 0;
    virtual void SetTweenColor(const glm::vec4& color) = 0;
};

// The filled share of an image, in [0, 1].
class FillTarget {
public:
    virtual ~FillTarget() = default;
    virtual float GetTweenFill() const = 0;
    virtual void SetTweenFill(float amount) = 0;
};

}  // namespace engine
