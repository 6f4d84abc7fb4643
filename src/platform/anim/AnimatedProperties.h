// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "platform/scene/Component.h"

namespace engine {

class GameObject;

// Named float properties of an object that clips may animate, beyond its transform: a
// component registers a setter ("alpha" of an image, "fillAmount", a light's intensity) and
// any clip curve with that property name drives it. Lives as long as its object.
class AnimatedProperties final : public Component {
public:
    using Setter = std::function<void(float)>;

    // The object's table, added on first use.
    static AnimatedProperties& On(GameObject& object);

    void Register(const std::string& name, Setter setter) { setters_[name] = std::move(setter); }
    void Unregister(const std::string& name) { setters_.erase(name); }
    const Setter* Find(const std::string& name) const {
        auto it = setters_.find(name);
        return it == setters_.end() ? nullptr : &it->second;
    }

private:
    std::unordered_map<std::string, Setter> setters_;
};

}  // namespace engine
