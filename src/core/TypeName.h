// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <type_traits>
#include <typeinfo>

namespace game {

// A readable name of a C++ type for logs and object names: "int", "std::string",
// "EnemyUnit" (namespaces kept). References and const are written out.
std::string DemangledName(const std::type_info& type);

template <class T>
std::string TypeName() {
    if constexpr (std::is_reference_v<T>) {
        return TypeName<std::remove_reference_t<T>>() + (std::is_lvalue_reference_v<T> ? "&" : "&&");
    } else if constexpr (std::is_const_v<T>) {
        return "const " + TypeName<std::remove_const_t<T>>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "std::string";
    } else {
        return DemangledName(typeid(T));
    }
}

// The type's name without its namespaces ("EnemyUnit" for game::EnemyUnit).
template <class T>
std::string ShortTypeName() {
    std::string name = TypeName<T>();
    int depth = 0;
    for (size_t i = name.size(); i-- > 0;) {
        const char c = name[i];
        if (c == '>') ++depth;
        if (c == '<') --depth;
        if (depth == 0 && c == ':' && i > 0 && name[i - 1] == ':') return name.substr(i + 1);
    }
    return name;
}

}  // namespace game
