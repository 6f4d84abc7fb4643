// SPDX-License-Identifier: MIT
#include "run/Shadow.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

// Keeps a trail of fading-age copies behind its object: Start gathers the renderers once, Update
// expires old copies before adding a new batch, and OnDisable destroys the rest. objs and born_
// run in parallel, so they must be pushed, erased and cleared together. Copies are appended with
// the current time and share one lifeCycle, which keeps the oldest at the front.
void Shadow::InitFadeInObj(engine::GameObject* /*go*/, const glm::vec3& /*position*/, const glm::quat& /*rotation*/,
                           float /*lifeCycle*/) {}

void Shadow::Start() {
    meshFilters.clear();
    gameObject().GetComponentsInChildren(meshFilters);
    meshRenderers = meshFilters;
    skinedMeshRenderers.clear();
    // The first batch therefore comes one full interval after Start.
    lastCombinedTime = engine::Time::time();
}

void Shadow::Update() {
    const float now = engine::Time::time();
    // Copies past their life go first, oldest at the front.
    while (!objs.empty() && now - born_.front() >= lifeCycle) {
        if (objs.front()) world().Destroy(objs.front());
        objs.erase(objs.begin());
        born_.erase(born_.begin());
    }
    if (now - lastCombinedTime < interval) return;
    // Restarting from now means a long frame yields one batch, not several to catch up.
    lastCombinedTime = now;
    for (engine::MeshRenderer* r : meshFilters) {
        if (!r || !r->isActiveAndEnabled() || !r->mesh) continue;
        engine::GameObject& copy = engine::GameObject::Create(world(), gameObject().name() + "_Shadow");
        copy.transform().SetPositionAndRotation(r->transform().position(), r->transform().rotation());
        copy.transform().SetLocalScale(r->transform().lossyScale());
        // Only alpha is scaled: a part with alpha 1 gives a copy with 0.35.
        auto material = engine::Material::Transparent(r->color() * glm::vec4(1, 1, 1, 0.35f));
        copy.AddComponent<engine::MeshRenderer>(r->mesh, material, r->placement);
        objs.push_back(&copy);
        born_.push_back(now);
    }
}

void Shadow::OnDisable() {
    for (engine::GameObject* o : objs)
        if (o) world().Destroy(o);
    objs.clear();
    born_.clear();
}
