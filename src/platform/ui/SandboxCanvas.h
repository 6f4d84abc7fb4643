// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

class Canvas;
class World;

// Builds the interface half of the sandbox scene in the world's active scene: a panel with
// a title, Chinese and English texts, a radial fill that runs round, a bar, a button that
// counts its presses on its label, a toggle and a horizontal scroll view of cards. The
// top and bottom of the screen hold it; the middle stays free for the 3D view.
// Object names: "SandboxCanvas", "CountBtn" (label "CountBtn/Text"), "SoundToggle",
// "RadialFill", "ScrollView" (content "ScrollView/Content").
Canvas& BuildSandboxCanvas(World& world);

}  // namespace engine
