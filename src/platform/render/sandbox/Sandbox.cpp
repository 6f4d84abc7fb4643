// SPDX-License-Identifier: MIT
#include "platform/render/sandbox/Sandbox.h"

#include <cmath>
#include <memory>

#include <glm/gtc/constants.hpp>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace engine {

namespace {

// Sweeps a vision fan back and forth, rebuilding its vertices every frame as the enemies'
// cones do.
class SandboxFan final : public Behaviour {
public:
    // BuildSandboxScene hands this same mesh to the fan's MeshRenderer, so Update refills it in
    // place instead of storing a new one here.
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
    float radius = 2.4f;
    float halfAngle = 32.0f;

    void Update() override {
        const float t = static_cast<float>(world().clock().time());
        // In degrees, swinging between -35 and 35; with 32 degrees to each side of it, the fan's
        // edges reach 67 at most.
        const float heading = std::sin(t * 0.9f) * 35.0f;
        constexpr int kRays = 24;
        mesh->vertices.clear();
        mesh->colors.clear();
        mesh->normals.clear();
        mesh->triangles.clear();
        mesh->vertices.emplace_back(0, 0, 0);
        mesh->colors.emplace_back(1.0f, 0.85f, 0.3f, 0.55f);
        // The bound is inclusive because 24 wedges need 25 rim points, which with the centre makes
        // 26 vertices.
        for (int i = 0; i <= kRays; ++i) {
            // With a heading of 0, i = 0 gives -32 degrees, i = 12 gives 0 and i = 24 gives 32.
            const float a = glm::radians(heading - halfAngle + 2 * halfAngle * static_cast<float>(i) / kRays);
            // Sine feeds x and cosine feeds z, so angle 0 points along the object's +z and
            // positive angles turn towards +x.
            mesh->vertices.emplace_back(std::sin(a) * radius, 0, std::cos(a) * radius);
            mesh->colors.emplace_back(1.0f, 0.6f, 0.2f, 0.12f);
        }
        mesh->normals.assign(mesh->vertices.size(), glm::vec3(0, 1, 0));
        // Joins the centre, vertex 0, to two neighbouring rim points; the last triangle uses 0, 24
        // and 25, the end of the vertex list.
        for (std::uint32_t i = 1; i <= kRays; ++i) mesh->triangles.insert(mesh->triangles.end(), {0u, i, i + 1});
        mesh->MarkChanged();
    }
};

// Moves its object round a circle so its trail has something to follow.
class SandboxOrbit final : public Behaviour {
public:
    glm::vec3 center{0, 0.6f, 0};
    float radius = 1.3f;
    float speed = 2.2f;
    void Update() override {
        // The angle in radians comes straight from the clock instead of being added up per frame,
        // so uneven frames cause no drift. One lap takes 2 pi / 2.2, about 2.86 on that clock.
        const float t = static_cast<float>(world().clock().time()) * speed;
        // The height uses twice the angle, so the object bobs twice a lap, between 0.35 and 0.85
        // with the default centre.
        transform().SetPosition(center +
                                glm::vec3(std::cos(t) * radius, 0.25f * std::sin(t * 2.0f), std::sin(t) * radius));
    }
};

// Position and size are local to `parent`; without one the box becomes a root of the active scene.
// The scene tree owns it, so the returned reference lasts only as long as the box stays there.
GameObject& Box(World& world, const char* name, glm::vec3 position, glm::vec3 size, const std::shared_ptr<Material>& m,
                Transform* parent = nullptr) {
    GameObject& box = GameObject::Create(world, name, parent);
    box.transform().SetLocalPosition(position);
    box.transform().SetLocalScale(size);
    box.AddComponent<MeshRenderer>(Mesh::Primitive(PrimitiveType::Box), m);
    return box;
}

}  // namespace

void BuildSandboxScene(World& world) {
    Renderer& renderer = world.Service<Renderer>();
    renderer.ambientSkyColor = {0.86f, 0.90f, 1.0f};
    renderer.ambientEquatorColor = {0.66f, 0.66f, 0.72f};
    renderer.ambientGroundColor = {0.42f, 0.38f, 0.36f};

    GameObject& cameraObject = GameObject::Create(world, "Main Camera");
    cameraObject.SetTag("MainCamera");
    // Framed so everything sits in the middle band the sandbox interface leaves free.
    cameraObject.transform().SetPosition({0, 13.0f, -8.4f});
    cameraObject.transform().LookAt(glm::vec3(0, 0, 0.9f));
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 40.0f;
    camera.backgroundColor = {0.55f, 0.78f, 0.93f, 1.0f};

    GameObject& sun = GameObject::Create(world, "Directional Light");
    sun.transform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<Light>().intensity = 1.1f;

    // The board: a checker of tiles on a thick base, one batch for all of them.
    GameObject& board = GameObject::Create(world, "Board");
    auto base = Material::Lit({0.36f, 0.42f, 0.55f, 1});
    auto light = Material::Lit({0.90f, 0.89f, 0.82f, 1});
    auto dark = Material::Lit({0.72f, 0.79f, 0.77f, 1});
    Box(world, "Base", {0, -0.35f, 0}, {6.4f, 0.5f, 8.4f}, base, &board.transform());
    // Tile centres run from -2.5 to 2.5 in x and -3.5 to 3.5 in z, which centres the 6 by 8 board
    // on the origin. Tiles are one unit apart, so a size of 0.96 leaves thin gaps. An even x + z
    // is dark: (0, 0) is dark, (0, 1) light.
    for (int x = 0; x < 6; ++x)
        for (int z = 0; z < 8; ++z)
            Box(world, "Tile", {static_cast<float>(x) - 2.5f, -0.05f, static_cast<float>(z) - 3.5f},
                {0.96f, 0.1f, 0.96f}, (x + z) % 2 ? light : dark, &board.transform());

    // Colours and spots are paired by index, so both arrays and the loop's count of 4 must change
    // together.
    const glm::vec4 colours[] = {
        {0.95f, 0.45f, 0.42f, 1}, {0.42f, 0.75f, 0.95f, 1}, {0.98f, 0.80f, 0.35f, 1}, {0.55f, 0.85f, 0.50f, 1}};
    const glm::vec3 spots[] = {{-2.2f, 0.35f, 1.2f}, {2.2f, 0.35f, 1.4f}, {-2.2f, 0.35f, -1.1f}, {2.2f, 0.35f, -1.2f}};
    for (int i = 0; i < 4; ++i) {
        GameObject& b = Box(world, "Box", spots[i], glm::vec3(0.7f), Material::Lit(colours[i]));
        b.transform().SetEulerAngles({0, 20.0f * static_cast<float>(i), 0});
        b.AddComponent<BlobShadow>().size = 1.1f;
    }

    // Each model is optional: when Get yields nothing, its block is skipped and the rest of the
    // scene is still built.
    if (auto crate = Model::Get("crate")) {
        Transform& t = crate->Instantiate(world).transform();
        t.SetPosition({-1.0f, 0, 1.5f});
        t.SetLocalScale(glm::vec3(0.75f));
    }
    if (auto tree = Model::Get("tree")) {
        Transform& t = tree->Instantiate(world).transform();
        t.SetPosition({1.6f, 0, 0.2f});
        t.SetLocalScale(glm::vec3(0.75f));
    }
    if (auto hero = Model::Get("hero")) {
        GameObject& h = hero->Instantiate(world);
        h.transform().SetPosition({-0.3f, 0, 0.1f});
        h.transform().SetEulerAngles({0, 200, 0});
        // An after-image left behind by a dash: the same model in a glowing see-through material.
        GameObject& ghost = hero->Instantiate(world);
        ghost.SetName("AfterImage");
        ghost.transform().SetPosition({-0.95f, 0, 0.35f});
        ghost.transform().SetEulerAngles({0, 200, 0});
        auto glow = Material::Transparent({0.45f, 0.75f, 1.0f, 0.18f});
        glow->rimStrength = 0.9f;
        glow->rimPower = 2.5f;
        glow->rimColor = {0.6f, 0.9f, 1.0f};
        // Swaps the material pointer on the ghost's renderers rather than editing the material
        // they came with, so the hero keeps its look. The search skips inactive children by
        // default.
        for (MeshRenderer* part : ghost.GetComponentsInChildren<MeshRenderer>()) part->material = glow;
        if (auto* shadow = ghost.GetComponent<BlobShadow>()) shadow->opacity = 0.0f;
    }

    // A guard's vision fan, sweeping on the floor.
    GameObject& fanObject = GameObject::Create(world, "Fan");
    // Raised slightly above the tile tops at y = 0, so the flat fan does not share a plane with
    // them.
    fanObject.transform().SetPosition({0.5f, 0.02f, -1.9f});
    auto& fan = fanObject.AddComponent<SandboxFan>();
    auto fanMaterial = Material::Transparent(glm::vec4(1.0f));
    fanMaterial->doubleSided = true;
    // The mesh is still empty at this point; SandboxFan::Update gives it its first vertices.
    fanObject.AddComponent<MeshRenderer>(fan.mesh, fanMaterial);

    // A fountain of sparks.
    GameObject& sparks = GameObject::Create(world, "Sparks");
    // Same x and z as the first coloured box, whose top is at 0.35 + 0.35 = 0.7, so the sparks
    // start just above it.
    sparks.transform().SetPosition({-2.2f, 0.75f, 1.2f});
    auto& ps = sparks.AddComponent<ParticleSystem>();
    ps.rateOverTime = 40;
    ps.startSpeed = {1.4f, 2.2f};
    ps.startLifetime = {0.8f, 1.3f};
    ps.startSize = {0.16f, 0.28f};
    ps.gravity = 2.5f;
    ps.coneAngle = 20;
    ps.colorOverLifetime.keys = {
        {0.0f, {1.0f, 0.95f, 0.55f, 1.0f}}, {0.6f, {1.0f, 0.55f, 0.25f, 0.8f}}, {1.0f, {0.9f, 0.3f, 0.3f, 0.0f}}};
    ps.sizeOverLifetime = {1.0f, 0.3f};
    ps.bursts = {{0.0f, 30}};

    // A glowing ball leaving a trail round the board.
    GameObject& comet = GameObject::Create(world, "Comet");
    // No position is set for the comet because SandboxOrbit::Update overwrites it every frame.
    comet.AddComponent<SandboxOrbit>();
    comet.transform().SetLocalScale(glm::vec3(0.25f));
    comet.AddComponent<MeshRenderer>(Mesh::Primitive(PrimitiveType::Sphere), Material::Unlit({1.0f, 0.95f, 0.7f, 1}));
    auto& trail = comet.AddComponent<TrailRenderer>();
    // At the orbit's speed of 2.2 this covers 1.32 radians, so the tail spans about a fifth of the
    // circle.
    trail.time = 0.6f;
    trail.startWidth = 0.28f;
    trail.startColor = {0.5f, 0.9f, 1.0f, 0.9f};
    trail.endColor = {0.3f, 0.5f, 1.0f, 0.0f};

    GameObject& labelObject = GameObject::Create(world, "Label");
    labelObject.transform().SetPosition({0.2f, 1.5f, 1.0f});
    auto& label = labelObject.AddComponent<TextLabel>();
    label.text = "Sandbox 沙盒";
    label.fontSize = 64;
    label.characterSize = 0.008f;
    label.outline = 3;
    label.alwaysOnTop = true;
    label.color = {1, 1, 1, 1};
}

}  // namespace engine
