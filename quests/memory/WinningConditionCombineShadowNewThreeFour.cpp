/*
 * Picks the instruction for the current language, puts it on the quest's label when the quest
 * first runs, and then hands over to the first-run work of the shared base. The registration at
 * the end exposes the four slots, the label and the check by name.
 */
#include "quests/memory/WinningConditionCombineShadowNewThreeFour.h"

#include <string>

#include "platform/core/Registry.h"
#include "platform/ui/TextLabel.h"
#include "story/QuestSeam.h"

// The views point at string literals, which last for the whole program, so a caller may keep them.
std::string_view WinningConditionCombineShadowNewThreeFour::instruction(int language) {
    switch (language) {
        case 1: return "Connect pictures with same amount of elements.";
        case 2: return "Verbinde die Bilder, auf denen gleich viele Dinge sind!";
        case 3: return "¡Une los dibujos que tienen el mismo número de cosas!";
        case 4: return "Spoji sličice na kojima je jednako mnogo stvari!";
        case 5: return "Kösd össze azokat a képeket, amelyeken ugyanannyi dolog van!";
        default: return {};
    }
}

// An empty instruction or an unset label skips only the text; the base class's first run follows
// in either case.
void WinningConditionCombineShadowNewThreeFour::onFirstRun() {
    const std::string_view words = instruction(quest::language());
    if (pb::TextLabel* text = whatToDoTxt.get(); text && !words.empty()) text->text = std::string(words);
    CombineShadowNewWin::onFirstRun();
}

namespace {
const auto reg = pb::registerComponent<WinningConditionCombineShadowNewThreeFour>(
                     "WinningConditionCombineShadowNewThreeFour")
                     .field("DropLock1Bool", &CombineShadowNewWin::DropLock1Bool)
                     .field("DropLock2Bool", &CombineShadowNewWin::DropLock2Bool)
                     .field("DropLock3Bool", &CombineShadowNewWin::DropLock3Bool)
                     .field("DropLock4Bool", &CombineShadowNewWin::DropLock4Bool)
                     .field("whatToDoTxt", &WinningConditionCombineShadowNewThreeFour::whatToDoTxt)
                     .field("winPRompt", &CombineShadowNewWin::winPRompt)
                     .handler("CheckIfShadowsArePlacedCorrectly",
                              &WinningConditionCombineShadowNewThreeFour::CheckIfShadowsArePlacedCorrectly);
}  // namespace
