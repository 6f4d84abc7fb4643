// SPDX-License-Identifier: MIT
#include "platform/scene/GameObject.h"

#include <atomic>
#include <functional>

#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace engine {

// Builds and owns the scene tree's nodes and drives the life cycle of their components. Create
// places an object under a parent or among the active scene's roots, and Attach adds components to
// it. SetActive and parent changes flow through RefreshActive, which wakes each component once,
// then activates or deactivates it and moves on to the children. Component::SetEnabled uses the
// same Activate and Deactivate pair, so active_ stays true only for an enabled component on an
// active object. The searches at the end walk this tree and return active objects only.
GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {
    ComponentsChanged();
}

GameObject::~GameObject() {
    // Children go first, while their parent is still whole.
    transform_.children_.clear();
    // Cleared here while the object is still whole, as ~Behaviour reaches the world through its
    // owner.
    components_.clear();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return Create(World::Current(), std::move(name), parent);
}

GameObject& GameObject::Create(World& world, std::string name, Transform* parent) {
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<GameObject> object(new GameObject(world, std::move(name)));
    GameObject& ref = *object;
    if (parent) {
        ref.transform_.parent_ = parent;
        parent->children_.push_back(std::move(object));
        // Marked already while it had no parent: the mark must climb the new ancestors.
        ref.transform_.changeStamp_ = 0;
        ref.transform_.MarkChanged();
    } else {
        ref.scene_ = &world.activeScene();
        world.activeScene().roots_.push_back(std::move(object));
    }
    // A new object starts with activeInHierarchy_ false, so this switches it on unless its parent
    // is inactive.
    ref.RefreshActive();
    return ref;
}

Scene* GameObject::scene() const {
    // Only roots store scene_, so climb to the root and ask it.
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject().scene_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    transform_.MarkChanged();
    RefreshActive();
}

void GameObject::RefreshActive() {
    const Transform* parent = transform_.parent();
    const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    // Children depend on this object only through activeInHierarchy_, so when it is unchanged the
    // whole subtree can be skipped.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now) {
        // Index loop: Awake may add components.
        for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
            Component& c = *components_[i];
            if (c.IsDestroying()) continue;
            if (!c.awoken_) {
                // Set before the hook, so that a nested refresh started by Awake cannot wake the
                // component a second time.
                c.awoken_ = true;
                c.OnAttached();
            }
            // Checked again because Awake may have disabled the component, deactivated the object,
            // or already activated the component through SetEnabled.
            if (c.enabled_ && activeInHierarchy_ && !c.active_) Activate(c);
        }
    } else {
        for (size_t i = 0; i < components_.size(); ++i) {
            if (components_[i]->active_) Deactivate(*components_[i]);
        }
    }
    // Children come last, so they read this object's new state, and a parent's components are
    // activated before those of its children.
    for (size_t i = 0; i < transform_.children_.size(); ++i) transform_.children_[i]->RefreshActive();
}

void GameObject::ComponentsChanged() {
    static std::atomic<std::uint64_t> changes{0};
    // One counter serves all objects: if A takes 1 and B takes 2, the next change to A gives it 3.
    componentsVersion_ = ++changes;
    transform_.MarkChanged();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    ComponentsChanged();
    // On an inactive object the component just waits; RefreshActive wakes it when the object first
    // becomes active.
    if (activeInHierarchy_) {
        c.awoken_ = true;
        c.OnAttached();
        if (c.enabled_ && activeInHierarchy_ && !c.active_ && !c.IsDestroying()) Activate(c);
    }
}

void GameObject::Activate(Component& c) {
    // Set before the hook, so isActiveAndEnabled() is already true inside OnEnable; Deactivate
    // likewise clears it before OnDisable.
    c.active_ = true;
    c.OnActivated();
}

void GameObject::Deactivate(Component& c) {
    c.active_ = false;
    c.OnDeactivated();
}

void GameObject::MarkSubtreeDestroying() {
    MarkDestroying();
    for (auto& c : components_) c->MarkDestroying();
    for (auto& child : transform_.children_) child->MarkSubtreeDestroying();
}

void Component::MarkChanged() const {
    if (owner_) owner_->transform_.MarkChanged();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (owner_) owner_->transform_.MarkChanged();
    // On an inactive object only the flag is stored, and RefreshActive reads it on the next
    // activation.
    if (!owner_ || !owner_->activeInHierarchy()) return;
    if (enabled && !active_) {
        owner_->Activate(*this);
    } else if (!enabled && active_) {
        owner_->Deactivate(*this);
    }
}

namespace {
// Depth-first over the active objects of a scene; the first that matches wins.
template <class Match>
GameObject* SearchActive(const Scene& scene, const Match& match) {
    std::function<GameObject*(GameObject&)> visit = [&](GameObject& go) -> GameObject* {
        // An inactive object hides its whole subtree, so the walk stops here.
        if (!go.activeInHierarchy()) return nullptr;
        if (match(go)) return &go;
        for (int i = 0; i < go.transform().childCount(); ++i) {
            if (GameObject* found = visit(go.transform().GetChild(i)->gameObject())) return found;
        }
        return nullptr;
    };
    for (int i = 0; i < scene.rootCount(); ++i) {
        if (GameObject* found = visit(*scene.GetRoot(i))) return found;
    }
    return nullptr;
}
GameObject* SearchByPath(const Scene& scene, std::string_view path) {
    const size_t slash = path.find('/');
    // For "a/b/c" the root name is "a" and Transform::Find gets "b/c".
    const std::string_view rootName = path.substr(0, slash);
    for (int i = 0; i < scene.rootCount(); ++i) {
        GameObject* root = scene.GetRoot(i);
        // Roots may share a name, so a failed lookup under one moves on to the next.
        if (root->name() != rootName) continue;
        if (slash == std::string_view::npos) return root->activeInHierarchy() ? root : nullptr;
        Transform* t = root->transform().Find(path.substr(slash + 1));
        if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view path) {
    World& world = World::Current();
    // A name without a slash is matched at any depth, while a path must start at a root.
    const bool isPath = path.find('/') != std::string_view::npos;
    // The active scene is searched first, so its match wins over one in the persistent scene.
    for (Scene* scene : {&world.activeScene(), &world.persistentScene()}) {
        GameObject* found = isPath ? SearchByPath(*scene, path)
                                   : SearchActive(*scene, [&](const GameObject& go) { return go.name() == path; });
        if (found) return found;
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    World& world = World::Current();
    for (Scene* scene : {&world.activeScene(), &world.persistentScene()}) {
        if (GameObject* found = SearchActive(*scene, [&](const GameObject& go) { return go.CompareTag(tag); }))
            return found;
    }
    return nullptr;
}

}  // namespace engine
