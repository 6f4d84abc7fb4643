// SPDX-License-Identifier: MIT
#pragma once

#include <map>

// A two-level map: for each first key, a map from second keys to values.
template <class K1, class K2, class V>
class MultiKeyDictionary {
public:
    using Inner = std::map<K2, V>;

    // The inner map of `key1`, made empty on first use.
    Inner& operator[](const K1& key1) { return m_map[key1]; }

    bool ContainsKey(const K1& key1, const K2& key2) const {
        auto it = m_map.find(key1);
        return it != m_map.end() && it->second.count(key2) != 0;
    }
    bool ContainsKey(const K1& key1) const { return m_map.count(key1) != 0; }
    size_t size() const { return m_map.size(); }
    void clear() { m_map.clear(); }
    auto begin() { return m_map.begin(); }
    auto end() { return m_map.end(); }
    auto begin() const { return m_map.begin(); }
    auto end() const { return m_map.end(); }

private:
    std::map<K1, Inner> m_map;
};
