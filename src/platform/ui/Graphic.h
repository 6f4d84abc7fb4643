// SPDX-License-Identifier: MIT
#pragma once

#include <glm/glm.hpp>

#include "platform/render/Draw2D.h"
#include "platform/scene/Component.h"

namespace engine {

class Canvas;
class RectTransform;

// Base of everything an interface draws (images, texts): a colour and whether it catches
// touches. The canvas asks it to add its quads for the object's rectangle every frame.
class Graphic : public Component {
public:
    glm::vec4 color() const { return color_; }
    void SetColor(glm::vec4 color) { color_ = color; }
    float alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }

    // Catches touches for the buttons, toggles and scroll views above it.
    bool raycastTarget = true;

    RectTransform* rectTransform() const;

    // Adds this graphic's draws. `matrix` maps own space to canvas units, `rect` is the
    // object's rectangle in own space, `tint` multiplies the colour.
    virtual void Populate(Draw2D& out, const glm::mat4& matrix, const Rect2D& rect, glm::vec4 tint) = 0;

protected:
    // The canvas whose rebuild is asking for the draws, while it asks (else null): its scale
    // is the one that counts, and searching the parents for it every frame costs.
    const Canvas* drawingCanvas() const { return drawingCanvas_; }

    glm::vec4 color_{1.0f};

private:
    friend class Canvas;
    const Canvas* drawingCanvas_ = nullptr;
};

}  // namespace engine
