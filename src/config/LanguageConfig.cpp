// SPDX-License-Identifier: MIT
#include "config/LanguageConfig.h"

#include <optional>

// Loads the language table in two steps and answers text lookups. ReSet turns the header into a
// list of languages and each row into a KeyUnit in `list`; InitDic then builds `keyDic`, which is
// all that GetString reads. InitDic therefore has to run after each ReSet before new texts can be
// found.
bool LanguageConfig::ReSet(const Row& headContents, const Rows& data) {
    list.clear();
    std::vector<game::SystemLanguage> languages;
    for (std::size_t c = 1; c < headContents.size(); ++c) {
        const std::optional<game::SystemLanguage> language = game::ParseEnum<game::SystemLanguage>(headContents[c]);
        if (!language)
            return Fail(-1, static_cast<int>(c), "\"" + headContents[c] + "\" is not the name of a language");
        languages.push_back(*language);
    }
    for (std::size_t r = 0; r < data.size(); ++r) {
        const Row& cells = data[r];
        const int row = static_cast<int>(r);
        KeyUnit unit;
        if (!ReadText(cells, row, 0, unit.Key)) return false;
        // Keeps languages[c - 1] in range below: with two languages a row may have at most three
        // cells. Shorter rows are accepted.
        if (cells.size() > languages.size() + 1)
            return Fail(row, static_cast<int>(languages.size() + 1), "this cell has no language in the header");
        for (std::size_t c = 1; c < cells.size(); ++c) {
            // An empty cell is a text not written yet: the key then has no text in that language.
            if (cells[c].empty()) continue;
            // Column 0 is the key, so text column 2 belongs to languages[1].
            unit.values.push_back(ValueUnit{languages[c - 1], cells[c]});
        }
        list.push_back(std::move(unit));
    }
    return true;
}

void LanguageConfig::InitDic() {
    keyDic.clear();
    for (const KeyUnit& unit : list) {
        if (keyDic.contains(unit.Key)) continue;
        std::map<game::SystemLanguage, std::string> texts;
        // emplace leaves an existing entry alone, which is what makes the first text of a language
        // win.
        for (const ValueUnit& value : unit.values) texts.emplace(value.language, value.value);
        keyDic.emplace(unit.Key, std::move(texts));
    }
}

// The pointer leads into `keyDic` and is valid only until InitDic runs again.
const std::string* LanguageConfig::GetString(std::string_view key, game::SystemLanguage language) const {
    const auto unit = keyDic.find(key);
    if (unit == keyDic.end()) return nullptr;
    const auto text = unit->second.find(language);
    return text == unit->second.end() ? nullptr : &text->second;
}
