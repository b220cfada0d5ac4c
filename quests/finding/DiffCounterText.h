// The counter label of the find-the-differences quests: what it reads, by variant and language,
// with `found` of `needed` differences found. Hungarian puts the needed number first. The
// six-difference variant reads like the three-difference one in every language.
#pragma once

#include <optional>
#include <string>

namespace finding {

enum class DiffCounter { General, ThreeFour, FourFive };

// The text for `language` (1 English, 2 German, 3 Spanish, 4 Croatian, 5 Hungarian); none for
// any other language, which leaves the label as the scene set it.
std::optional<std::string> diffCounterText(DiffCounter variant, int language, int found, int needed);

}  // namespace finding
