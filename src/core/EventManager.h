// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "core/CallBack.h"
#include "core/Enums.h"
#include "core/MonoSingleton.h"

// The keyed event bus of the game scene: one chain of callbacks per EventKey, all of one
// shape (see CallBack.h). Mistakes (a callback of the wrong shape, removing from a key
// that was never used, triggering an emptied key) are reported in the log and otherwise
// ignored. A key once used keeps its entry, possibly empty, as long as the bus lives.
class EventManager : public MonoSingleton<EventManager> {
public:
    // Appends `callBack` to the key's chain (the same callback twice runs twice).
    template <class CB>
    void AddEvent(EventKey key, const CB& callBack) {
        if (!CheckAddDelegate(key, callBack)) return;
        auto& entry = eventDic[key];
        if (!entry) entry = std::make_unique<Chain<CB>>();
        static_cast<Chain<CB>&>(*entry).calls.push_back(callBack);
    }

    // Removes the last added callback equal to `callBack`; the key's entry becomes empty
    // when its chain does.
    template <class CB>
    void DelEvent(EventKey key, const CB& callBack) {
        if (!CheckDelDelegate(key, callBack)) return;
        auto& entry = eventDic[key];
        auto& calls = static_cast<Chain<CB>&>(*entry).calls;
        for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
            if (*it == callBack) {
                calls.erase(std::next(it).base());
                break;
            }
        }
        if (calls.empty()) entry.reset();
    }

    // Calls the chain of shape CallBack<Args...> in the order it was built. The argument
    // types pick the shape; name them when they differ from what is passed
    // (TriggerEvent<std::string>(key, "text")).
    template <class... Args>
    void TriggerEvent(EventKey key, Args... args) {
        auto it = eventDic.find(key);
        if (it == eventDic.end()) return;
        const auto* chain = Matching<CallBack<Args...>>(it->second);
        if (!chain) {
            ReportNull(key);
            return;
        }
        const auto calls = chain->calls;  // a callback may change the chain
        for (const auto& call : calls) call(args...);
    }

    // The same for the shape CallBackR<Args..., R>: the result of the last callback, or R{}.
    template <class R, class... Args>
    R TriggerEventR(EventKey key, Args... args) {
        auto it = eventDic.find(key);
        if (it == eventDic.end()) return R{};
        const auto* chain = Matching<CallBackR<Args..., R>>(it->second);
        if (!chain) {
            ReportNull(key);
            return R{};
        }
        const auto calls = chain->calls;
        R result{};
        for (const auto& call : calls) result = call(args...);
        return result;
    }

    // Makes an empty entry for a new key; refuses a callback whose shape differs from
    // the key's chain.
    template <class CB>
    bool CheckAddDelegate(EventKey key, const CB& /*callBack*/) {
        return CheckAdd(key, typeid(CB));
    }
    // Refuses removal from a key without an entry, from an empty entry, or with a
    // callback of another shape.
    template <class CB>
    bool CheckDelDelegate(EventKey key, const CB& /*callBack*/) {
        return CheckDel(key, typeid(CB));
    }

    // Whether the key has an entry, and how many callbacks its chain holds.
    bool HasEntry(EventKey key) const { return eventDic.count(key) != 0; }
    size_t CountOf(EventKey key) const;

private:
    struct ChainBase {
        virtual ~ChainBase() = default;
        virtual std::type_index Shape() const = 0;
        virtual std::string ShapeName() const = 0;
        virtual size_t Count() const = 0;
    };
    template <class CB>
    struct Chain final : ChainBase {
        std::vector<CB> calls;
        std::type_index Shape() const override { return typeid(CB); }
        std::string ShapeName() const override { return CB::ShapeName(); }
        size_t Count() const override { return calls.size(); }
    };

    template <class CB>
    static const Chain<CB>* Matching(const std::unique_ptr<ChainBase>& entry) {
        if (!entry || entry->Shape() != typeid(CB)) return nullptr;
        return static_cast<const Chain<CB>*>(entry.get());
    }

    bool CheckAdd(EventKey key, std::type_index shape);
    bool CheckDel(EventKey key, std::type_index shape);
    void ReportNull(EventKey key) const;

    std::map<EventKey, std::unique_ptr<ChainBase>> eventDic;
};
