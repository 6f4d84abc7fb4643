// SPDX-License-Identifier: MIT
#pragma once

#include "core/EnumNames.h"
#include "core/Enums.h"

namespace game {

// The languages a device can report, by name. The language table's header names its
// columns with these names (case-sensitive). Append new members only at the end.
// clang-format off
#define GAME_SYSTEM_LANGUAGE(X) \
    X(Afrikaans) X(Arabic) X(Basque) X(Belarusian) X(Bulgarian) X(Catalan) X(Chinese) X(Czech) \
    X(Danish) X(Dutch) X(English) X(Estonian) X(Faroese) X(Finnish) X(French) X(German) X(Greek) \
    X(Hebrew) X(Hungarian) X(Icelandic) X(Indonesian) X(Italian) X(Japanese) X(Korean) X(Latvian) \
    X(Lithuanian) X(Norwegian) X(Polish) X(Portuguese) X(Romanian) X(Russian) X(SerboCroatian) \
    X(Slovak) X(Slovenian) X(Spanish) X(Swedish) X(Thai) X(Turkish) X(Ukrainian) X(Vietnamese) \
    X(ChineseSimplified) X(ChineseTraditional) X(Unknown)
// clang-format on
GAME_ENUM(SystemLanguage, GAME_SYSTEM_LANGUAGE)

// The table column that serves the game's own language setting.
inline SystemLanguage ToSystemLanguage(Enums::LanguageType type) {
    return type == Enums::LanguageType::English ? SystemLanguage::English : SystemLanguage::Chinese;
}

}  // namespace game
