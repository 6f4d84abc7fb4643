// SPDX-License-Identifier: MIT
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace engine {

// Computes an object's local and world placement and edits the tree of objects. Setters store
// local values; the world-space ones first convert into the parent's space. A write marks the
// subtree dirty, and the world matrix is rebuilt on the next read, parents first. A separate
// change stamp climbs to the ancestors so that caches of a subtree notice the write. An object is
// owned by its parent's child list or, for a root, by its scene's root list, and reparenting moves
// that ownership.
Transform::Transform(GameObject& owner) { owner_ = &owner; }
Transform::~Transform() = default;

void Transform::MarkDirty() {
    // Counted before the early return, so moving a transform that is already dirty still shows in
    // ChangeCount.
    ++changeCount_;
    // This holds because reading a child's matrix cleans its ancestors first, so a clean node
    // never sits below a dirty one. Code that clears dirty_ must keep that order.
    if (dirty_) return;  // a dirty node's descendants are all dirty already
    dirty_ = true;
    for (auto& child : children_) child->transform_.MarkDirty();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    // The stamp is made only for a real change, so writing the same value again does not
    // invalidate subtree caches, though it still dirties the matrix.
    if (p != localPosition_) MarkChanged();
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& q) {
    // Normalized before the comparison and the store, since the matrix and the inverse rotations
    // expect a unit quaternion.
    const glm::quat n = glm::normalize(q);
    if (n != localRotation_) MarkChanged();
    localRotation_ = n;
    MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    if (s != localScale_) MarkChanged();
    localScale_ = s;
    MarkDirty();
}
glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

const glm::mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        // Applied right to left: scale, then rotation, then translation, and the parent's matrix
        // last.
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }
void Transform::SetPosition(const glm::vec3& p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }
// Multiplies the rotations up the chain instead of reading them from the matrix, where scale is
// mixed in.
glm::quat Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}
void Transform::SetRotation(const glm::quat& q) {
    // Solves parent * local = q for the local rotation.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
// A product per axis that ignores rotation between the levels, so it is only approximate when a
// rotated child sits under an unevenly scaled parent.
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }
void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    SetPosition(p);
    SetRotation(q);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::TransformVector(const glm::vec3& v) const {
    // With w = 0 the translation drops out, while rotation and scale still apply.
    return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0.0f));
}

void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
    // A local delta is turned by the rotation but not scaled, so its length is in world units
    // either way.
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}
void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
    const glm::quat r = EulerToQuat(eulerDegrees);
    if (worldSpace)
        SetRotation(r * rotation());
    else
        SetLocalRotation(localRotation_ * r);
}
void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation stays as it
    // is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // An up vector nearly parallel to the view direction, within about 0.8 degrees, cannot fix the
    // roll. With the default up this happens when looking straight up or down, and +z takes its
    // place.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    SetRotation(glm::quatLookAtLH(dir, up));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

std::vector<std::unique_ptr<GameObject>>& Transform::siblings() const {
    if (parent_) return parent_->children_;
    // Only a root's own scene_ is set; SetParent clears it on an object that becomes a child.
    Scene* scene = gameObject().scene_;
    return scene->roots_;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A cycle would cut the subtree off from its scene and make every walk up the parents endless.
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
        LogError("SetParent: '" + gameObject().name() + "' cannot be placed under its own child");
        return;
    }
    // The world placement and the scene are read while the old parent is still attached; after the
    // move they would come from the new one.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    Scene* scene = gameObject().scene();

    // The old ancestors must be marked now, since a mark made after the move climbs only the new
    // chain.
    if (parent_) parent_->MarkChanged();
    auto& from = siblings();
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return &p->transform_ == this; });
    // Held here between the two lists, so erasing the emptied entry does not free the object.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);

    parent_ = newParent;
    if (newParent) {
        self->scene_ = nullptr;
        newParent->children_.push_back(std::move(self));
    } else {
        self->scene_ = scene;
        scene->roots_.push_back(std::move(self));
    }
    dirty_ = false;  // force the subtree to recompute
    MarkDirty();
    // The new ancestors may hold older stamps than this subtree's.
    changeStamp_ = 0;
    // MarkChanged stops at a node that already has the current stamp. With epoch 7, this node at 7
    // and the new parent at 5, it would stop at once and leave the parent unmarked without the
    // reset to 0.
    MarkChanged();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // Divides out the new parent's scale: world 6 under a parent of 2 gives local 3. A zero
        // parent axis gives 0 instead of a division by zero.
        SetLocalScale(glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                                parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                                parentScale.z != 0 ? worldScale.z / parentScale.z : 0));
    }
    gameObject().RefreshActive();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &children_[static_cast<size_t>(index)]->transform_;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        // Without a slash the count is npos, which takes the rest of the path.
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : at->children_) {
            if (child->name() == part) {
                next = &child->transform_;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // An empty path matches nothing and gives null, not this transform.
    return at == this ? nullptr : const_cast<Transform*>(at);
}

Transform* Transform::FindDeep(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name() == name) return &child->transform_;
        if (Transform* found = child->transform_.FindDeep(name)) return found;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    const auto& list = siblings();
    for (size_t i = 0; i < list.size(); ++i) {
        if (&list[i]->transform_ == this) return static_cast<int>(i);
    }
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = siblings();
    const int current = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (current < 0 || current == index) return;
    MarkChanged();
    auto self = std::move(list[static_cast<size_t>(current)]);
    list.erase(list.begin() + current);
    // The index is the final position, counted after the removal: in A B C D, moving A to 2 leaves
    // B C D and then gives B C A D.
    list.insert(list.begin() + index, std::move(self));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(siblings().size()) - 1); }

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

glm::quat Transform::EulerToQuat(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&m](int row, int col) { return m[col][row]; };
    // In the y * x * z product, row 1, column 2 is -sin(x). The clamp keeps rounding from pushing
    // asin out of its range and into NaN.
    const float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Near x = 90 or -90 the y and z turns share one axis, so z stays 0 and y takes the whole
        // turn. For example, x 90, y 50, z 20 comes back as 90, 30, 0.
        y = std::atan2(-at(2, 0), at(0, 0));
    }
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        // fmod keeps the sign, so -30 becomes 330. Values that would round up to 360, such as
        // 359.9998, become 0.
        if (deg < 0) deg += 360.0f;
        if (deg >= 359.9995f) deg = 0.0f;
        return deg;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

}  // namespace engine
