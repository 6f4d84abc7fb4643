// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Component.h"

namespace engine {

// Position, rotation and scale of a GameObject relative to its parent, and the owner of
// the object's children (in sibling order). World-space values are derived on demand and
// cached until the object or one of its ancestors moves.
//
// Axes: +x right, +y up, +z forward; Euler angles are degrees applied z, then x, then y.
class Transform final : public Component {
public:
    explicit Transform(GameObject& owner);
    ~Transform() override;

    // Local space
    const glm::vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p);
    const glm::quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s);

    // World space
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }
    glm::vec3 TransformVector(const glm::vec3& v) const;

    void Translate(const glm::vec3& delta, bool worldSpace = false);
    void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    void LookAt(const Transform& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0)) {
        LookAt(target.position(), worldUp);
    }

    // Hierarchy
    Transform* parent() const { return parent_; }
    Transform& root();
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    // The first descendant named `name`, at any depth (children in order, each child's own
    // descendants before its next sibling); null when there is none.
    Transform* FindDeep(std::string_view name) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;

    // Builds a rotation from Euler degrees (z, then x, then y), and back.
    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& q);

    // Grows whenever any transform moves; lets caches (physics) skip work when nothing did.
    static unsigned long long ChangeCount() { return changeCount_; }

    // Change marks for caches of a whole subtree (an interface's draw list): anything that
    // changes how an object is drawn (its place, activity, children, components or their
    // state) marks it, and the mark climbs to every ancestor. A cache takes a look stamp when
    // it refreshes; the subtree changed since when its root's stamp is later than that.
    void MarkChanged() {
        for (Transform* t = this; t && t->changeStamp_ != changeEpoch_; t = t->parent_) t->changeStamp_ = changeEpoch_;
    }
    bool ChangedSince(std::uint64_t look) const { return changeStamp_ > look; }
    // Stamp of a look at the marks: marks made from now on are later than it.
    static std::uint64_t TakeLook() { return changeEpoch_++; }

private:
    friend class GameObject;
    friend class Scene;
    friend class World;
    void MarkDirty();
    std::vector<std::unique_ptr<GameObject>>& siblings() const;

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    mutable glm::mat4 world_{1.0f};
    mutable bool dirty_ = true;
    // Every ancestor's stamp is at least its descendants' (a mark climbs until it meets one
    // made since the last look, whose ancestors already carry it).
    std::uint64_t changeStamp_ = 0;
    static inline unsigned long long changeCount_ = 0;
    static inline std::uint64_t changeEpoch_ = 1;
};

}  // namespace engine
