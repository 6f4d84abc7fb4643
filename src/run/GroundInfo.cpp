// SPDX-License-Identifier: MIT
#include "run/GroundInfo.h"

#include <filesystem>

#include "core/AppData.h"
#include "platform/anim/Animation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/Paths.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Model.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "run/LevelLayout.h"
#include "run/OpenDoor.h"

namespace {

constexpr const char* kThemeNames[GroundInfo::kThemes] = {"forest", "snow", "office", "desert"};

glm::vec4 Rgb(int hex) {
    return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, 1.0f};
}

}  // namespace

GroundInfo::GroundInfo() {
    // Per theme: a sky behind the board and an ambient light that tints it the same way. The
    // sky term stays well below white, so the pale boards of snow, office and sand keep their
    // tiles apart under the sun instead of washing out.
    cameraColor = {Rgb(0x9fd6a0), Rgb(0xb9d4ee), Rgb(0xd8dde6), Rgb(0xf3d9a4)};
    colorInfo = {ColorInfo{{Rgb(0xbcd8b0), Rgb(0x92b086), Rgb(0x5a6b3e)}},
                 ColorInfo{{Rgb(0xb4c4dc), Rgb(0x9cacc4), Rgb(0x7d8ca6)}},
                 ColorInfo{{Rgb(0xc4c6cc), Rgb(0xa4a6b0), Rgb(0x6f6a66)}},
                 ColorInfo{{Rgb(0xd0bc98), Rgb(0xb89a70), Rgb(0x8a6a44)}}};
    // Warm sun in the forest, cold in the snow, office light, low gold over the sand.
    lightColor = {{1.0f, 0.95f, 0.85f}, {0.9f, 0.95f, 1.05f}, {1.0f, 1.0f, 0.98f}, {1.05f, 0.9f, 0.72f}};
    labelColor = {Rgb(0xffe27a), Rgb(0xffffff), Rgb(0x9fd0ff), Rgb(0xffe9c2)};
    glowColor = {
        {1.0f, 0.95f, 0.55f, 0.9f}, {0.7f, 0.92f, 1.0f, 0.9f}, {0.55f, 0.8f, 1.0f, 0.9f}, {1.0f, 0.78f, 0.4f, 0.9f}};
}

std::string GroundInfo::NowLvText(int lvId, int teaching) {
    if (lvId % 60 == 0) return "通关";
    return std::to_string(((teaching > 3 ? lvId : teaching) % 60) + 1);
}

void GroundInfo::Init(int _groundTpye) {
    groundTpye = _groundTpye;
    Dress(_groundTpye);
    const auto t = static_cast<size_t>(_groundTpye);
    if (engine::Camera* cam = engine::Camera::main(); cam && t < cameraColor.size())
        cam->backgroundColor = cameraColor[t];
    for (size_t i = 0; i < groundList.size(); ++i)
        if (groundList[i]) groundList[i]->SetActive(i == t);
    if (t < colorInfo.size() && colorInfo[t].color.size() >= 3) {
        auto& renderer = world().Service<engine::Renderer>();
        renderer.ambientSkyColor = glm::vec3(colorInfo[t].color[0]);
        renderer.ambientEquatorColor = glm::vec3(colorInfo[t].color[1]);
        renderer.ambientGroundColor = glm::vec3(colorInfo[t].color[2]);
    }
    if (t < lightColor.size())
        if (engine::Light* sun = world().Service<engine::Renderer>().light()) sun->color = lightColor[t];
    if (engine::ParticleSystem* glow = glowLines.Get(); glow && t < glowColor.size()) glow->startColor = glowColor[t];
    const AppData& data = AppData::instance();
    const std::string label = NowLvText(data.lv_Id, data.teaching);
    for (auto& ref : nowLvList) {
        engine::TextLabel* text = ref.Get();
        if (!text) continue;
        text->text = data.lv_Id % 60 == 0 ? label : "Lv." + label;
        if (t < labelColor.size()) text->color = labelColor[t];
    }
}

void GroundInfo::OpenDoor(bool _init) {
    if (groundTpye < 0 || groundTpye >= static_cast<int>(doorInfoList.size())) return;
    for (auto& ref : doorInfoList[static_cast<size_t>(groundTpye)].openDoorList) {
        ::OpenDoor* door = ref.Get();
        if (!door) continue;
        if (_init)
            door->Init();
        else
            door->OpenDoorIng();
    }
}

void GroundInfo::ShowHideGlowLines(bool _show) {
    engine::ParticleSystem* glow = glowLines.Get();
    if (!glow) return;
    glow->gameObject().SetActive(_show);
    if (_show) glow->Play();
}

glm::vec3 GroundInfo::GateAt() {
    // The far wall's gate, where the walk out leaves the board.
    return {0.0f, 0.0f, game::LevelBoard::kMaxZ + game::LevelBoard::kBoundaryStandOff};
}

void GroundInfo::Dress(int t) {
    const auto i = static_cast<size_t>(t);
    if (t < 0 || i >= groundList.size() || i >= dressed_.size() || dressed_[i] || !groundList[i]) return;
    dressed_[i] = true;
    engine::World& w = world();
    engine::GameObject& holder = *groundList[i];
    std::string modelName = "ground_";
    modelName.append(kThemeNames[t]);
    if (auto model = engine::Model::Get(modelName)) model->Instantiate(w, &holder.transform());
    // A theme's own gate keeps the parts the door clips move (DoorL, DoorR, Lock).
    std::string gateName = "gate_";
    gateName.append(kThemeNames[t]);
    const bool themed = std::filesystem::exists(engine::Paths::assets() / "models" / (gateName + ".json"));
    auto gate = engine::Model::Get(themed ? gateName : std::string("gate"));
    if (!gate) return;
    engine::GameObject& g = gate->Instantiate(w, &holder.transform());
    g.transform().SetLocalPosition(GateAt());
    auto& anim = g.AddComponent<engine::Animation>(std::initializer_list<std::string>{"DoorIdle", "DoorOpen"});
    auto& door = g.AddComponent<::OpenDoor>();
    door.anim = engine::Ref<engine::Animation>(&anim);
    doorInfoList[i].openDoorList.emplace_back(&door);
}

GroundInfo& GroundInfo::Build(engine::World& world, engine::Transform* parent) {
    engine::GameObject& root = engine::GameObject::Create(world, "GroundInfo", parent);
    GroundInfo& ground = root.AddComponent<GroundInfo>();

    // One holder per theme; its ground and gate are built when the theme is first shown.
    for (int t = 0; t < kThemes; ++t) {
        std::string holderName = "Ground_";
        holderName.append(kThemeNames[t]);
        engine::GameObject& holder = engine::GameObject::Create(world, holderName, &root.transform());
        holder.SetActive(t == 0);
        ground.groundList.push_back(&holder);
        ground.doorInfoList.emplace_back();
    }
    ground.dressed_.assign(kThemes, false);
    const glm::vec3 gateAt = GateAt();

    engine::GameObject& glowObj = engine::GameObject::Create(world, "GlowLines", &root.transform());
    glowObj.transform().SetLocalPosition(gateAt + glm::vec3(0.0f, 0.1f, 0.0f));
    auto& glow = glowObj.AddComponent<engine::ParticleSystem>();
    glow.rateOverTime = 24.0f;
    glow.shapeRadius = 0.9f;
    glow.startSize = {0.08f, 0.16f};
    glow.startColor = glm::vec4(1.0f, 0.95f, 0.55f, 0.9f);
    ground.glowLines = engine::Ref<engine::ParticleSystem>(&glow);
    glowObj.SetActive(false);

    // One sign on the gate's lintel naming the level behind it: two bare numbers beside
    // the gate read as stray digits. It faces the camera that looks down on the board, so
    // its top leans back toward the gate; on the lintel's face it sank into the lintel and
    // lost the top of the clear mark's tall glyphs. It stands out along the camera's line
    // of sight instead, clear of every gate's parts, where it is still seen on the lintel
    // and under the gate's top that the board's framing keeps on screen.
    {
        engine::GameObject& l = engine::GameObject::Create(world, "NowLv", &root.transform());
        l.transform().SetLocalPosition(glm::vec3(0.0f, 2.3f, gateAt.z - 0.59f));
        auto& label = l.AddComponent<engine::TextLabel>();
        label.fontSize = 48;
        label.characterSize = 0.011f;
        label.outline = 3;
        label.text = "Lv.1";
        ground.nowLvList.emplace_back(&label);
    }

    // The walls that stop slides: one unit thick, their origins a stand-off beyond the stop lines.
    using B = game::LevelBoard;
    const float off = B::kBoundaryStandOff;
    const float midZ = (B::kMinZ + B::kMaxZ) * 0.5f, lenZ = B::kMaxZ - B::kMinZ + 2.0f * off + 1.0f;
    const float lenX = B::kMaxX - B::kMinX + 2.0f * off + 1.0f;
    struct Wall {
        const char* name;
        glm::vec3 at, size;
    };
    const Wall walls[] = {{"WallLeft", {B::kMinX - off, 0.5f, midZ}, {1.0f, 1.0f, lenZ}},
                          {"WallRight", {B::kMaxX + off, 0.5f, midZ}, {1.0f, 1.0f, lenZ}},
                          {"WallNear", {0.0f, 0.5f, B::kMinZ - off}, {lenX, 1.0f, 1.0f}},
                          {"WallFar", {0.0f, 0.5f, B::kMaxZ + off}, {lenX, 1.0f, 1.0f}}};
    for (const Wall& w : walls) {
        engine::GameObject& o = engine::GameObject::Create(world, w.name, &root.transform());
        o.SetTag("Boundary");
        o.SetLayer(kBoundaryLayer);
        o.transform().SetLocalPosition(w.at);
        o.AddComponent<engine::BoxCollider>(w.size);
    }
    return ground;
}
