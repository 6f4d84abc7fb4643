// SPDX-License-Identifier: MIT
#pragma once

#include <glm/glm.hpp>

#include "platform/render/Draw2D.h"
#include "platform/scene/Component.h"

namespace engine {

class Canvas;
class RectTransform;

// Base of everything an interface draws (images, texts): a colour and whether it catches
// touches. The canvas asks it to add its quads for the object's rectangle when it refills its
// draw list, which it does only after something under it changed: every state that shows is
// set through a setter that marks the change (MarkChanged).
class Graphic : public Component {
public:
    glm::vec4 color() const { return color_; }
    void SetColor(glm::vec4 color) {
        if (color == color_) return;
        color_ = color;
        MarkChanged();
    }
    float alpha() const { return color_.a; }
    void SetAlpha(float alpha) { SetColor({color_.r, color_.g, color_.b, alpha}); }

    // Catches touches for the buttons, toggles and scroll views above it (draws the same).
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
