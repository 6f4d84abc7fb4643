// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "config/BaseConfig.h"
#include "config/KeyUnit.h"

// The language table: a key per row, a column per language named in the header. The rows
// are kept in `list`; `keyDic` is the lookup built from them by InitDic (the first row of a
// key wins, and within a row the first text of a language). Loaded once at start.
class LanguageConfig : public BaseConfig {
public:
    std::vector<KeyUnit> list;
    std::map<std::string, std::map<game::SystemLanguage, std::string>, std::less<>> keyDic;

    bool ReSet(const Row& headContents, const Rows& data) override;
    void InitDic();
    // The text of `key` in `language`; null when the key or that language is missing.
    const std::string* GetString(std::string_view key, game::SystemLanguage language) const;
};
