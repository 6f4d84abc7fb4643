// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/time/Clock.h"
#include "platform/time/RoutineScheduler.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Object;

// Points of a frame where engine services (input, physics, tweens, drawing) plug in.
enum class FramePhase {
    Input,          // before anything else: sample input
    FixedStep,      // once per fixed step, after the behaviours' FixedUpdate
    Physics,        // once per frame after the fixed steps: contacts and trigger events
    AfterRoutines,  // after Update and the routines: tweens
    AfterLate,      // after LateUpdate
    Render,         // last: draw the frame
};

// A long-lived engine service owned by a World (physics world, tween manager, renderer).
class WorldService {
public:
    virtual ~WorldService() = default;
};

// Progress of a scene loaded in the background. Activation waits until it is allowed.
struct AsyncOperation {
    std::string sceneName;
    float progress = 0.0f;  // up to 0.9 while the scene's preparation runs, 1 once built
    bool isDone = false;
    bool allowSceneActivation = true;
    // The scene's preparation, one step a frame, and how many have run.
    std::vector<std::function<void()>> steps;
    std::size_t stepsDone = 0;
};

// Everything that runs: scenes and their objects, the clock, routines, services and the
// frame loop. One World per game run (tests make their own). The newest World is the
// "current" one that static shorthands such as Time and GameObject::Create use.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();
    void MakeCurrent();

    // Runs one frame (see FramePhase for the order).
    void Step();
    void Run(long long frames) {
        for (long long i = 0; i < frames && !quitRequested_; ++i) Step();
    }

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    RoutineScheduler& routines() { return routines_; }

    // Frame phases
    int AddPhaseHandler(FramePhase phase, std::function<void()> handler, int order = 0);
    void RemovePhaseHandler(int id);

    // Services, created on first use and destroyed after the scenes.
    template <class T>
    T& Service() {
        auto it = services_.find(std::type_index(typeid(T)));
        if (it != services_.end()) return static_cast<T&>(*it->second);
        auto service = std::make_unique<T>(*this);
        T& ref = *service;
        services_.emplace(std::type_index(typeid(T)), std::move(service));
        serviceOrder_.push_back(std::type_index(typeid(T)));
        return ref;
    }
    template <class T>
    T* FindService() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Scenes
    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return *persistentScene_; }
    using SceneBuilder = std::function<void(World&)>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    // What a scene can do before its build (read files, open a device, fill caches), in
    // steps made when a LoadSceneAsync starts: one step runs a frame while the load waits,
    // and the scene is built only once every step has run, so a load behind a loading
    // screen spreads its work over the frames the screen shows. LoadScene and LoadSceneNow
    // build at once; the build then does that work itself.
    using ScenePreparation = std::function<std::vector<std::function<void()>>(World&)>;
    void RegisterScenePreparation(const std::string& name, ScenePreparation preparation);
    bool HasScene(const std::string& name) const { return sceneBuilders_.count(name) != 0; }
    // Replaces the active scene at the end of this frame.
    void LoadScene(const std::string& name);
    // Prepares the scene over the next frames; it replaces the active scene once
    // `allowSceneActivation` is true.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Builds the scene now (start-up and tests).
    void LoadSceneNow(const std::string& name);
    void DontDestroyOnLoad(GameObject& object);

    // Destruction at the end of the frame.
    void Destroy(Object* object);
    void DestroyImmediate(GameObject& object);

    // Application events
    void BroadcastApplicationFocus(bool hasFocus);
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    int activeBehaviourCount() const { return activeCount_; }

private:
    friend class Behaviour;
    friend class GameObject;
    void Register(Behaviour& b);
    void Unregister(Behaviour& b);
    void Compact();
    void RunPhase(FramePhase phase);
    void FlushDestroyed();
    void ActivatePendingScene();
    void DestroyNow(GameObject& object);
    void UnloadScene(Scene& scene);
    template <class F>
    void ForEachActive(F&& f);
    template <class F>
    void ForEachEnabled(F&& f);

    struct PhaseHandler {
        int id;
        FramePhase phase;
        int order;
        std::function<void()> handler;
    };

    Clock clock_;
    RoutineScheduler routines_{clock_};
    std::unordered_map<std::type_index, std::unique_ptr<WorldService>> services_;
    std::vector<std::type_index> serviceOrder_;
    std::vector<PhaseHandler> phaseHandlers_;
    int nextPhaseId_ = 1;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    std::unordered_map<std::string, SceneBuilder> sceneBuilders_;
    std::unordered_map<std::string, ScenePreparation> scenePreparations_;
    std::shared_ptr<AsyncOperation> pendingLoad_;
    std::vector<Behaviour*> behaviours_;  // active behaviours in activation order; null = removed
    std::vector<Behaviour*> pendingStart_;
    int activeCount_ = 0;
    bool needsCompact_ = false;
    std::vector<Object*> destroyQueue_;
    std::vector<std::weak_ptr<char>> destroyTokens_;
    bool quitRequested_ = false;
    World* previousCurrent_ = nullptr;
};

}  // namespace engine
