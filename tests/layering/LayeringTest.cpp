// The source tree keeps its layering (tests/layering/IncludeRules.h says which folder may include
// what); a small tree with one break of each rule shows that every rule is checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/layering/IncludeRules.h"

namespace pb::layering {
namespace {

TEST(LayeringTest, TheTreeKeepsItsLayers) {
    const auto found = check(PB_SOURCE_ROOT);
    for (const Violation& v : found) ADD_FAILURE() << describe(v);
    EXPECT_TRUE(found.empty());
}

TEST(LayeringTest, EachRuleIsReportedWithFileAndLine) {
    std::vector<std::string> found;
    for (const Violation& v : check(PB_TEST_DATA "/layering")) found.push_back(describe(v));
    EXPECT_EQ(found, (std::vector<std::string>{
                         "platform/core/Clock.h:5: platform/ includes no game code (includes shell/UIManager.h)",
                         "quests/jigsaw/Board.cpp:3: a quest family includes no other family "
                         "(includes quests/dragdrop/DropSlot.h)",
                         "quests/jigsaw/Board.cpp:6: a quest includes nothing of story/ but story/QuestSeam.h "
                         "(includes story/FadeControl.h)",
                         "shell/UIManager.cpp:4: shell/ includes nothing of localisation/ "
                         "(includes localisation/LanguageManager.h)",
                         "tools/covers/main.cpp:4: only platform/sdl includes SDL (includes SDL_ttf.h)",
                     }));
}

}  // namespace
}  // namespace pb::layering
