// SPDX-License-Identifier: MIT
#pragma once

#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "core/TypeName.h"

// The callback shapes of the event bus. CallBack<T...> takes the arguments and returns
// nothing; CallBackR<T..., R> takes the arguments and returns R (the result type last).
// Each callback carries an identity so that a listener can remove what it added: made
// from a receiver and a member operation, it equals every callback made from the same
// pair; made from a plain function, every callback of that function; made from any
// other callable, its own copies only (or give it an explicit receiver and name).

namespace game {

struct CallbackIdentity {
    const void* receiver = nullptr;
    std::string operation;
    bool operator==(const CallbackIdentity&) const = default;
    static CallbackIdentity Unique();
};

template <class M>
std::string OperationBytes(const M& op) {
    std::string bytes(sizeof(M), '\0');
    std::memcpy(bytes.data(), &op, sizeof(M));
    return TypeName<M>() + ":" + bytes;
}

template <class R, class... Args>
class CallbackBody {
public:
    using Function = std::function<R(Args...)>;

    CallbackBody() = default;
    // A member operation of a receiver.
    template <class C, class M>
    requires std::is_member_function_pointer_v<M C::*> && std::invocable<M C::*, C*, Args...> CallbackBody(C* receiver,
                                                                                                           M C::*op)
        : function_([receiver, op](Args... args) -> R { return (receiver->*op)(std::forward<Args>(args)...); }),
          identity_{receiver, OperationBytes(op)} {}
    // A plain function.
    CallbackBody(R (*fn)(Args...)) : function_(fn), identity_{nullptr, OperationBytes(fn)} {}
    // Any callable with an explicit identity.
    CallbackBody(const void* receiver, std::string operation, Function function)
        : function_(std::move(function)), identity_{receiver, std::move(operation)} {}
    // Any other callable: equal only to its own copies.
    template <class F>
    requires(!std::is_base_of_v<CallbackBody, std::decay_t<F>> && !std::is_pointer_v<std::decay_t<F>> &&
             std::is_invocable_r_v<R, F&, Args...>) CallbackBody(F function)
        : function_(std::move(function)), identity_(CallbackIdentity::Unique()) {}

    R operator()(Args... args) const { return function_(std::forward<Args>(args)...); }
    explicit operator bool() const { return static_cast<bool>(function_); }
    bool operator==(const CallbackBody& other) const { return identity_ == other.identity_; }
    const CallbackIdentity& identity() const { return identity_; }

protected:
    static std::string ArgumentNames() {
        std::string names;
        ((names += (names.empty() ? "" : ", ") + TypeName<Args>()), ...);
        return names;
    }

private:
    Function function_;
    CallbackIdentity identity_;
};

}  // namespace game

template <class... Args>
class CallBack : public game::CallbackBody<void, Args...> {
public:
    using game::CallbackBody<void, Args...>::CallbackBody;
    // The shape's name as the bus reports it: "CallBack", "CallBack<int>", ...
    static std::string ShapeName() {
        if constexpr (sizeof...(Args) == 0) {
            return "CallBack";
        } else {
            return "CallBack<" + CallBack::ArgumentNames() + ">";
        }
    }
};

template <class... ArgsThenResult>
class CallBackR;

namespace game {
template <class R, class... Args>
class ResultCallback : public CallbackBody<R, Args...> {
public:
    using CallbackBody<R, Args...>::CallbackBody;
    static std::string ShapeName() {
        const std::string args = ResultCallback::ArgumentNames();
        return "CallBackR<" + (args.empty() ? std::string() : args + ", ") + TypeName<R>() + ">";
    }
};
}  // namespace game

template <class R>
class CallBackR<R> : public game::ResultCallback<R> {
public:
    using game::ResultCallback<R>::ResultCallback;
};
template <class T, class R>
class CallBackR<T, R> : public game::ResultCallback<R, T> {
public:
    using game::ResultCallback<R, T>::ResultCallback;
};
template <class T, class U, class R>
class CallBackR<T, U, R> : public game::ResultCallback<R, T, U> {
public:
    using game::ResultCallback<R, T, U>::ResultCallback;
};
template <class T, class U, class V, class R>
class CallBackR<T, U, V, R> : public game::ResultCallback<R, T, U, V> {
public:
    using game::ResultCallback<R, T, U, V>::ResultCallback;
};
