// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Declares an enumeration whose member names are also data (animation states, tags,
// statistics keys): one list gives the members, their values and their names, so the
// names cannot drift from the members.
//
//   #define MY_LIST(X) X(Idle) X(Walk) X(Far, 1001)
//   GAME_ENUM(MyEnum, MY_LIST)
//
// A member without a value follows the previous one, as in C++.

namespace game {

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

// The name of a member, or an empty text for a value that is not a member.
template <class E>
std::string_view EnumName(E value) {
    for (const auto& entry : EnumEntries(E{})) {
        if (entry.value == value) return entry.name;
    }
    return {};
}

template <class E>
std::string EnumString(E value) {
    return std::string(EnumName(value));
}

template <class E>
std::optional<E> ParseEnum(std::string_view name) {
    for (const auto& entry : EnumEntries(E{})) {
        if (entry.name == name) return entry.value;
    }
    return std::nullopt;
}

template <class E>
constexpr std::int32_t EnumValue(E value) {
    return static_cast<std::int32_t>(value);
}

template <class E>
std::size_t EnumCount() {
    return EnumEntries(E{}).size();
}

}  // namespace game

#define GAME_ENUM_DECL_(name, ...) name __VA_OPT__(= __VA_ARGS__),
#define GAME_ENUM_ENTRY_(name, ...) {GameEnumType_::name, #name},
#define GAME_ENUM(Type, LIST)                                                           \
    enum class Type : std::int32_t { LIST(GAME_ENUM_DECL_) };                           \
    inline std::span<const ::game::EnumEntry<Type>> EnumEntries(Type) {                 \
        using GameEnumType_ = Type;                                                     \
        static constexpr ::game::EnumEntry<Type> kEntries[] = {LIST(GAME_ENUM_ENTRY_)}; \
        return kEntries;                                                                \
    }
