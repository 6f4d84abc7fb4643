// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

namespace engine {

// Base of everything that lives in a scene (game objects and their components).
// Each object carries a life token so that non-owning references (Ref<T>) can tell
// whether the object still exists. Objects are never copied.
class Object {
public:
    Object() : lifeToken_(std::make_shared<char>(0)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True once Destroy was asked for; the object goes away at the end of the frame.
    bool IsDestroying() const { return destroying_; }

    const std::shared_ptr<char>& LifeToken() const { return lifeToken_; }

protected:
    void MarkDestroying() { destroying_ = true; }
    friend class GameObject;
    friend class World;

private:
    std::shared_ptr<char> lifeToken_;
    bool destroying_ = false;
};

// A non-owning link to an Object that turns null once the object is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object) token_ = object->LifeToken();
    }

    T* Get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    std::weak_ptr<char> token_;
    T* ptr_ = nullptr;
};

}  // namespace engine
