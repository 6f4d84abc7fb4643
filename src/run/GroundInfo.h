// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/MonoSingleton.h"
#include "platform/scene/Object.h"
#include "run/ColorInfo.h"
#include "run/DoorInfo.h"

namespace engine {
class ParticleSystem;
class TextLabel;
class Transform;
class World;
}  // namespace engine

// Dresses the board for the current theme: which ground shows, the camera's background,
// the ambient colours, the theme's doors in the far wall, the glow lines of the open exit
// and the 3D labels with the next level's number. One per game scene, reached through
// instance(); Build() assembles it with its four grounds and the board's boundary walls.
class GroundInfo : public MonoSingleton<GroundInfo> {
public:
    static constexpr int kThemes = 4;
    // Layer of the boundary walls: on the slide rays' mask, left out of the waypoint graph's
    // (the walk out passes the gate in the far wall).
    static constexpr int kBoundaryLayer = 11;

    std::vector<engine::GameObject*> groundList;
    std::vector<DoorInfo> doorInfoList;
    int groundTpye = 0;
    engine::Ref<engine::ParticleSystem> glowLines;
    std::vector<ColorInfo> colorInfo;
    std::vector<engine::GameObject*> lightList;
    std::vector<glm::vec4> cameraColor;
    std::vector<engine::Ref<engine::TextLabel>> nowLvList;
    // Per theme, our own dressing beside the lists above: the sun's colour, the labels'
    // colour and the colour of the glow lines at the open exit.
    std::vector<glm::vec3> lightColor;
    std::vector<glm::vec4> labelColor;
    std::vector<glm::vec4> glowColor;

    GroundInfo();

    void Init(int _groundTpye);
    void OpenDoor(bool _init);
    void ShowHideGlowLines(bool _show);
    void OpenDoorInit() {}

    // What the labels show for the global level `lvId` at tutorial stage `teaching`.
    static std::string NowLvText(int lvId, int teaching);

    // The ground dresser with a holder per theme, the glow lines, the level label and the
    // walls round the board. A theme's ground (model "ground_<theme>") and the gate in its far
    // wall (model "gate_<theme>", or the plain "gate") are built when Init first shows it: a
    // start shows one theme, often never a second.
    static GroundInfo& Build(engine::World& world, engine::Transform* parent = nullptr);

private:
    static glm::vec3 GateAt();
    void Dress(int theme);
    std::vector<bool> dressed_;
};
