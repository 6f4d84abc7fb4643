// SPDX-License-Identifier: MIT
#include "core/EventManager.h"

#include "platform/log/Log.h"

namespace {
// Holds the non-template checks that AddEvent and DelEvent run before they cast a chain to its
// concrete type. Shapes are compared as type_index values, so a cast is reached only when the
// stored and given types agree. A refused call is logged and returns false, which makes the
// template give up.
std::string KeyName(EventKey key) { return game::EnumString(key); }
}  // namespace

bool EventManager::CheckAdd(EventKey key, std::type_index shape) {
    auto& entry = eventDic[key];  // a new key gets an empty entry
    // An emptied key accepts a callback of another shape, since a null entry has no shape to
    // compare.
    if (entry && entry->Shape() != shape) {
        engine::LogError("callBack type is error: type must" + entry->ShapeName());
        return false;
    }
    return true;
}

bool EventManager::CheckDel(EventKey key, std::type_index shape) {
    auto it = eventDic.find(key);
    if (it == eventDic.end()) {
        engine::LogError("not find this type:" + KeyName(key));
        return false;
    }
    if (!it->second) {
        ReportNull(key);
        return false;
    }
    if (it->second->Shape() != shape) {
        engine::LogError("callBack type is error: type must" + it->second->ShapeName());
        return false;
    }
    return true;
}

void EventManager::ReportNull(EventKey key) const { engine::LogError("this event list is null:" + KeyName(key)); }

size_t EventManager::CountOf(EventKey key) const {
    auto it = eventDic.find(key);
    return it == eventDic.end() || !it->second ? 0 : it->second->Count();
}
