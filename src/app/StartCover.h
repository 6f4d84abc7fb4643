// SPDX-License-Identifier: MIT
#pragma once

namespace engine {
class World;
}

namespace game {

// The splash's colour over the whole window while the game scene starts: the interface
// registers its screens over its first frames, and until the first one shows, the board
// camera would draw the board of the saved level (seen for a moment before the home screen
// or the run covers it). The cover is opaque, so no camera under it draws at all; it goes
// once a layer or a dialog shows. Windowed runs only; lives with the game scene.
void BuildStartCover(engine::World& world);

}  // namespace game
