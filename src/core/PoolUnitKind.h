// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "core/TypeName.h"
#include "platform/scene/GameObject.h"

namespace game {

// What a pool needs to know about a unit type U deriving from T: its name (for units made
// without a template) and how to find or add its component on a new object.
template <class T>
struct PoolUnitKind {
    std::string typeName;
    std::function<T*(engine::GameObject&)> getOrAdd;

    template <class U>
    static PoolUnitKind Of() {
        return {ShortTypeName<U>(), [](engine::GameObject& object) -> T* {
                    U* unit = object.GetComponent<U>();
                    return unit ? unit : &object.AddComponent<U>();
                }};
    }
};

}  // namespace game
