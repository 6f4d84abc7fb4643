// SPDX-License-Identifier: MIT
#include "platform/scene/World.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace engine {
namespace {
// Drives the frame loop and the lifetime of scenes, objects and services. Step advances the clock,
// runs fixed steps, starts, updates and routines with phase handlers between them, then frees
// destroyed objects, activates a pending load and renders. Destroy, LoadScene and LoadSceneAsync
// only queue work that Step finishes near the end of a frame, after the update passes. Behaviours
// are held by raw pointer in slots; a removed one leaves a null until Compact closes the gaps.
// Each new World becomes g_current and remembers the one before it.
World* g_current = nullptr;
}

World::World()
    : activeScene_(std::make_unique<Scene>(*this, "Untitled")),
      persistentScene_(std::make_unique<Scene>(*this, "DontDestroyOnLoad")) {
    previousCurrent_ = g_current;
    g_current = this;
}

World::~World() {
    // Scenes go first, while the services and the current World that their OnDestroyed callbacks
    // may use still exist.
    UnloadScene(*activeScene_);
    UnloadScene(*persistentScene_);
    // Newest first. A service that requests another in its constructor is recorded after it, and
    // so is freed before it.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
    // If another World has been made current since, it stays current.
    if (g_current == this) g_current = previousCurrent_;
}

// Needs a live World, as it dereferences the pointer; CurrentOrNull is for callers that may run
// without one.
World& World::Current() { return *g_current; }
World* World::CurrentOrNull() { return g_current; }
void World::MakeCurrent() { g_current = this; }

int World::AddPhaseHandler(FramePhase phase, std::function<void()> handler, int order) {
    const int id = nextPhaseId_++;
    phaseHandlers_.push_back({id, phase, order, std::move(handler)});
    // Sorted by phase, then order; the stable sort keeps handlers with equal keys in the order
    // they were added.
    std::stable_sort(phaseHandlers_.begin(), phaseHandlers_.end(), [](const auto& a, const auto& b) {
        return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
    });
    return id;
}

void World::RemovePhaseHandler(int id) {
    std::erase_if(phaseHandlers_, [id](const auto& h) { return h.id == id; });
}

void World::RunPhase(FramePhase phase) {
    for (size_t i = 0; i < phaseHandlers_.size(); ++i) {
        if (phaseHandlers_[i].phase == phase) phaseHandlers_[i].handler();
    }
}

void World::Register(Behaviour& b) {
    // A slot of -1 means not listed, so registering twice adds no second entry.
    if (b.updateSlot_ < 0) {
        b.updateSlot_ = static_cast<int>(behaviours_.size());
        behaviours_.push_back(&b);
        ++activeCount_;
    }
    // A behaviour that has already started is not queued again when it is enabled once more.
    if (!b.started_ && !b.pendingStart_) {
        b.pendingStart_ = true;
        pendingStart_.push_back(&b);
    }
}

void World::Unregister(Behaviour& b) {
    if (b.updateSlot_ >= 0) {
        // The slot is nulled instead of erased, so a pass over the list keeps valid indices and
        // neither skips nor repeats a neighbour.
        behaviours_[static_cast<size_t>(b.updateSlot_)] = nullptr;
        b.updateSlot_ = -1;
        --activeCount_;
        needsCompact_ = true;
    }
    if (b.pendingStart_) {
        std::replace(pendingStart_.begin(), pendingStart_.end(), &b, static_cast<Behaviour*>(nullptr));
        b.pendingStart_ = false;
    }
}

void World::Compact() {
    if (!needsCompact_) return;
    size_t out = 0;
    for (Behaviour* b : behaviours_) {
        if (!b) continue;
        // The write index never passes the read index, so packing in place is sound and keeps
        // activation order. Each behaviour must learn its new slot, or Unregister would null
        // someone else's.
        b->updateSlot_ = static_cast<int>(out);
        behaviours_[out++] = b;
    }
    behaviours_.resize(out);
    needsCompact_ = false;
}

template <class F>
void World::ForEachActive(F&& f) {
    // Behaviours enabled during the pass wait for the next frame.
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        // Fixed steps run before the start pass, so the started_ test keeps FixedUpdate from
        // reaching a behaviour before its Start.
        if (Behaviour* b = behaviours_[i]; b && b->started_) f(*b);
    }
}

void World::Step() {
    clock_.Advance();
    RunPhase(FramePhase::Input);

    // A reference into the clock, so time left over carries into the next frame. With a fixed step
    // of 0.02 and a delta of 0.05, two steps run and 0.01 remains.
    double& acc = clock_.fixedAccumulator();
    acc += clock_.deltaTime();
    const double fixed = clock_.fixedDeltaTime();
    // A small tolerance keeps one step per frame at time scale 1 despite rounding.
    int steps = 0;
    while (acc + 1e-9 >= fixed && steps < 8) {
        acc -= fixed;
        ++steps;
        ForEachActive([](Behaviour& b) { b.FixedUpdate(); });
        RunPhase(FramePhase::FixedStep);
    }
    // After eight steps the backlog is dropped, so one slow frame does not load the following
    // ones. With a step of 0.02 and a delta of 0.5, 0.16 is simulated and the other 0.34 is lost.
    if (steps == 8) acc = 0.0;
    RunPhase(FramePhase::Physics);

    // Start runs before the first Update of every behaviour enabled since last frame.
    std::vector<Behaviour*> starting;
    // Swapped out, so behaviours registered by a Start call collect in the emptied list and start
    // next frame.
    starting.swap(pendingStart_);
    for (Behaviour* b : starting) {
        if (!b) continue;
        b->pendingStart_ = false;
        // An earlier Start in this pass may have disabled it. It stays unstarted, and Register
        // queues it again when it is enabled.
        if (!b->isActiveAndEnabled()) continue;
        b->started_ = true;
        b->Start();
    }

    ForEachActive([](Behaviour& b) {
        if (b.isActiveAndEnabled()) b.Update();
    });
    routines_.RunInvokes();
    routines_.RunFrameWaits();
    RunPhase(FramePhase::AfterRoutines);
    ForEachActive([](Behaviour& b) {
        if (b.isActiveAndEnabled()) b.LateUpdate();
    });
    RunPhase(FramePhase::AfterLate);
    routines_.RunEndOfFrame();
    // Freeing, loading and compacting come after the behaviour passes and before Render, so the
    // frame is drawn without the objects freed here.
    FlushDestroyed();
    ActivatePendingScene();
    Compact();
    RunPhase(FramePhase::Render);
}

// Marks the object at once but frees it in FlushDestroyed. Null and objects already marked are
// ignored, so an object is not queued twice.
void World::Destroy(Object* object) {
    if (!object || object->IsDestroying()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        go->MarkSubtreeDestroying();
        // Caches that draw this object must refresh, and the mark climbs to its ancestors.
        go->transform().MarkChanged();
    } else if (dynamic_cast<Transform*>(object)) {
        LogError("Destroy: a Transform cannot be destroyed on its own");
        return;
    } else {
        object->MarkDestroying();
        if (auto* c = dynamic_cast<Component*>(object)) c->gameObject().transform().MarkChanged();
    }
    destroyQueue_.push_back(object);
    // The weak token expires with the object, which lets the flush recognise a stale pointer
    // without touching it.
    destroyTokens_.push_back(object->LifeToken());
}

void World::FlushDestroyed() {
    // OnDestroy may destroy more; keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        std::vector<Object*> queue;
        std::vector<std::weak_ptr<char>> tokens;
        // Each round works on its own lists, so objects queued by callbacks go to the next round
        // instead of growing the list being read.
        queue.swap(destroyQueue_);
        tokens.swap(destroyTokens_);
        for (size_t i = 0; i < queue.size(); ++i) {
            // If a parent and then its child were queued, destroying the parent has already freed
            // the child.
            if (tokens[i].expired()) continue;  // went with an ancestor
            if (auto* go = dynamic_cast<GameObject*>(queue[i])) {
                DestroyNow(*go);
            } else if (auto* c = dynamic_cast<Component*>(queue[i])) {
                GameObject& owner = c->gameObject();
                if (c->active_) owner.Deactivate(*c);
                if (c->awoken_) c->OnDestroyed();
                // Erasing the owning pointer frees the component, so c must not be used after this
                // line.
                std::erase_if(owner.components_, [c](const auto& p) { return p.get() == c; });
                owner.ComponentsChanged();
            }
        }
    }
}

void World::DestroyNow(GameObject& object) {
    // OnDisable everywhere first, then OnDestroy, then free the subtree.
    std::function<void(GameObject&)> disable = [&](GameObject& go) {
        for (size_t i = 0; i < go.components_.size(); ++i) {
            if (go.components_[i]->active_) go.Deactivate(*go.components_[i]);
        }
        go.activeInHierarchy_ = false;
        for (auto& child : go.transform_.children_) disable(*child);
    };
    std::function<void(GameObject&)> destroy = [&](GameObject& go) {
        for (size_t i = 0; i < go.components_.size(); ++i) {
            Component& c = *go.components_[i];
            if (c.awoken_) {
                // Cleared before the callback, so another pass over this object does not call
                // OnDestroyed again.
                c.awoken_ = false;
                c.OnDestroyed();
            }
        }
        for (size_t i = 0; i < go.transform_.children_.size(); ++i) destroy(*go.transform_.children_[i]);
    };
    // Needed here too, since DestroyImmediate and UnloadScene arrive without passing through
    // Destroy.
    object.MarkSubtreeDestroying();
    object.transform().MarkChanged();
    disable(object);
    destroy(object);
    auto& list = object.transform_.siblings();
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
    if (it != list.end()) {
        // Taken out of the list before it is freed at the end of this block, so destructors run
        // with the list already consistent.
        std::unique_ptr<GameObject> doomed = std::move(*it);
        list.erase(it);
    }
}

void World::DestroyImmediate(GameObject& object) { DestroyNow(object); }

void World::UnloadScene(Scene& scene) {
    while (!scene.roots_.empty()) DestroyNow(*scene.roots_.back());
}

void World::RegisterScene(const std::string& name, SceneBuilder builder) { sceneBuilders_[name] = std::move(builder); }

// Replaces any load still waiting. With no steps to run, the scene is built at the next activation
// point, normally the end of this frame.
void World::LoadScene(const std::string& name) {
    pendingLoad_ = std::make_shared<AsyncOperation>();
    pendingLoad_->sceneName = name;
    pendingLoad_->progress = 0.9f;
}

void World::RegisterScenePreparation(const std::string& name, ScenePreparation preparation) {
    scenePreparations_[name] = std::move(preparation);
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    // The preparation is called now to make the list of steps; the steps themselves run later, one
    // a frame.
    if (auto it = scenePreparations_.find(name); it != scenePreparations_.end()) op->steps = it->second(*this);
    // The build itself happens at activation.
    op->progress = op->steps.empty() ? 0.9f : 0.0f;
    pendingLoad_ = op;
    return op;
}

void World::ActivatePendingScene() {
    if (!pendingLoad_) return;
    AsyncOperation& pending = *pendingLoad_;
    if (pending.stepsDone < pending.steps.size()) {
        // Moved out first: a step may start another load, which replaces this one.
        const std::shared_ptr<AsyncOperation> keep = pendingLoad_;
        std::function<void()> step = std::move(pending.steps[pending.stepsDone]);
        if (step) step();
        ++pending.stepsDone;
        // Progress covers the steps up to 0.9: with four steps it reads 0.225 after the first and
        // 0.9 after the last. The build waits for a later frame because of the return.
        pending.progress = 0.9f * static_cast<float>(pending.stepsDone) / static_cast<float>(pending.steps.size());
        return;
    }
    if (!pending.allowSceneActivation) return;
    // Moved out before the build, so a load requested by the scene builder is kept as the next
    // pending one.
    auto op = std::move(pendingLoad_);
    LoadSceneNow(op->sceneName);
    op->progress = 1.0f;
    op->isDone = true;
}

void World::LoadSceneNow(const std::string& name) {
    auto it = sceneBuilders_.find(name);
    // Checked before unloading, so an unknown name leaves the active scene in place.
    if (it == sceneBuilders_.end()) {
        LogError("Scene '" + name + "' is not registered");
        return;
    }
    UnloadScene(*activeScene_);
    // The new scene is in place before the builder runs, so activeScene() already refers to it
    // there.
    activeScene_ = std::make_unique<Scene>(*this, name);
    it->second(*this);
}

void World::DontDestroyOnLoad(GameObject& object) {
    // The whole tree moves, because only roots are owned by a scene; a child takes its root and
    // siblings along.
    Transform& root = object.transform().root();
    GameObject& go = root.gameObject();
    if (go.scene_ == persistentScene_.get()) return;
    auto& list = go.scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &go; });
    if (it == list.end()) return;
    std::unique_ptr<GameObject> moved = std::move(*it);
    list.erase(it);
    // Only the root needs the new scene, since its descendants hold none of their own.
    go.scene_ = persistentScene_.get();
    persistentScene_->roots_.push_back(std::move(moved));
}

template <class F>
void World::ForEachEnabled(F&& f) {
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        // Unlike ForEachActive, this also reaches behaviours whose Start has not run yet.
        if (Behaviour* b = behaviours_[i]) f(*b);
    }
}

void World::BroadcastApplicationFocus(bool hasFocus) {
    ForEachEnabled([&](Behaviour& b) { b.OnApplicationFocus(hasFocus); });
}
void World::BroadcastApplicationPause(bool paused) {
    ForEachEnabled([&](Behaviour& b) { b.OnApplicationPause(paused); });
}
void World::BroadcastApplicationQuit() {
    ForEachEnabled([&](Behaviour& b) { b.OnApplicationQuit(); });
}

Clock& Time::clock() { return World::Current().clock(); }

}  // namespace engine
