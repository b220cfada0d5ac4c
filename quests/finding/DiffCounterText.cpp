/*
 * Builds the label from fixed format strings: the variant picks a table, the language picks the
 * entry, and the two numbers go in by position.
 */
#include "quests/finding/DiffCounterText.h"

#include <fmt/format.h>

#include <array>

namespace finding {

namespace {

// {0} found, {1} needed; one line per language, English first.
using Forms = std::array<const char*, 5>;

// Numbered placeholders let a translation change the order: 2 of 5 in Hungarian reads "5
// különbségből 2-at találtam!".
constexpr Forms kGeneral = {"Found {0} of {1} differences!", "Gefunden {0} aus {1} unterschiede!",
                            "Se encontraron {0} de {1} errores!", "Pronađeno {0} od {1} razlika!",
                            "{1} különbségből {0}-at találtam!"};
// The total is written into the text here and in the next table, so `needed` has no effect on
// these labels; fmt ignores an argument that no placeholder uses.
constexpr Forms kThreeFour = {"Differences found: {0}/3", "Unterschiede gefunden: {0}/3",
                              "Diferencias encontradas: {0}/3", "Pronađeno {0} od 3 razlike!",
                              "Megtalált különbségek: {0}/3"};
constexpr Forms kFourFive = {"Differences found: {0}/6", "Unterschiede gefunden: {0}/6",
                             "Diferencias encontradas: {0}/6", "Pronađeno {0} od 6 razlika!",
                             "Megtalált különbségek: {0}/6"};

const Forms& formsOf(DiffCounter variant) {
    switch (variant) {
        case DiffCounter::ThreeFour: return kThreeFour;
        case DiffCounter::FourFive: return kFourFive;
        case DiffCounter::General: break;
    }
    return kGeneral;
}

}  // namespace

std::optional<std::string> diffCounterText(DiffCounter variant, int language, int found, int needed) {
    // Languages count from 1 and the arrays from 0, so this test must precede the indexing: 4
    // reads entry 3, while 0 and 6 give no text.
    if (language < 1 || language > 5) return std::nullopt;
    // The format string is chosen at run time, which needs fmt::runtime; a malformed placeholder
    // in a table would therefore throw here instead of failing to compile.
    return fmt::format(fmt::runtime(formsOf(variant)[language - 1]), found, needed);
}

}  // namespace finding
