// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <deque>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace engine {

class Text;
class Transform;

// Lays out the texts of screens that are built but not shown yet, in the behaviour's first
// frame, so that those screens' first frame only places glyphs that exist already. A label's
// first layout makes its glyphs (each rendered into the shared atlas) and, when it has to
// shrink to fit, tries several sizes: most of what a screen's first build costs. Meant for
// the screens a start shows first, whose glyphs are needed anyway: preparing every screen
// ahead grew the glyph atlas by the sizes of screens never opened, and each frame that adds
// glyphs draws the whole image again. A text that goes away before its turn is skipped.
// Lives with the scene that holds the screens; it leaves the frame once it has run.
class TextPreparation final : public Behaviour {
public:
    // Every text under `root`, shown or not, after what is queued already.
    void Add(Transform& root);
    std::size_t pending() const { return queue_.size(); }
    // Prepares every queued text; returns how many glyphs they made.
    int PrepareAll();

    void LateUpdate() override;

private:
    std::deque<Ref<Text>> queue_;
};

}  // namespace engine
