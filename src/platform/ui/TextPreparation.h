// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <deque>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace engine {

class Text;
class Transform;

// Lays out, a few each frame, the texts of screens that are built but not shown yet, so a
// screen's first frame only places glyphs that exist already. A label's first layout makes
// its glyphs (each rendered into the shared atlas) and, when it has to shrink to fit, tries
// several sizes: most of what a screen's first build costs. Roots are worked in the order
// they are added (the screen that shows first goes first); a text that goes away before
// its turn is skipped. Lives with the scene that holds the screens; it removes itself from
// the frame once everything is prepared.
class TextPreparation final : public Behaviour {
public:
    // Every text under `root`, shown or not, after what is queued already.
    void Add(Transform& root);
    // A frame prepares texts until they have made this many glyphs, or this many texts
    // (at least one). Counted, not timed, so the glyphs land in the atlas in the same order
    // on every run of the same input and the images are the same.
    int glyphsPerFrame = 24;
    int textsPerFrame = 32;
    std::size_t pending() const { return queue_.size(); }
    // Prepares the next texts within the frame's share; true while some are left.
    bool Step();

    void LateUpdate() override;

private:
    std::deque<Ref<Text>> queue_;
};

}  // namespace engine
