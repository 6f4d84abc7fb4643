// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

class World;

// The renderer's showcase, built into the world's active scene: a lit board with boxes,
// a crate, a tree and the hero, a translucent vision fan sweeping on the floor, a particle
// fountain, a trail circling the board and a label standing over it, seen by one portrait
// camera. The interface half (canvas, texts, button, toggle, scroll view) comes from the
// widget module's BuildSandboxCanvas, which the caller adds on top.
void BuildSandboxScene(World& world);

}  // namespace engine
