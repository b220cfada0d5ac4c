// The menu's text table: for each localised label of LanguageManager, the field it goes into
// and its text in the five languages, in the order the refresh writes them. Adding a language
// means adding a column here; adding a label means a field in LanguageManager and a row here.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "localisation/LanguageManager.h"

inline constexpr int kLanguageCount = 5;

// English, German, Spanish, Croatian, Hungarian (languageIndex - 1).
using LanguageTexts = std::array<std::string_view, kLanguageCount>;

// What the refresh does with a row's text before it writes it.
enum class TextRule {
    AsWritten,
    UpperCase,        // every code point upper-cased
    GreetingAndName,  // the child's name follows the text, when there is one
};

using LabelField = pb::Ref<pb::TextLabel> LanguageManager::*;

struct MenuText {
    std::string_view label;  // the field's name in scene files and in the log
    LabelField field;
    LanguageTexts texts;
    TextRule rule = TextRule::AsWritten;
    // A label whose font size follows another label's: copied just before the text is written.
    LabelField fontSizeFrom = nullptr;
};

inline constexpr std::size_t kMenuTextCount = 62;

std::span<const MenuText, kMenuTextCount> menuTexts();
