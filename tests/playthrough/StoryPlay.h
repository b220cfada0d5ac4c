// One play-through of a story in one language and age group, from a first start to the menu's
// suggested stories, through the pointer only: the intro, the language, the name and the data
// notice, the story and age, every page forward, every placed quest handed to its family's
// solver and continued after the win (a slot without a quest is closed), and the end button.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/playthrough/QuestPlays.h"

namespace pb::test {

struct PlayOutcome {
    int won = 0;
    int placed = 0;   // quests with a family
    int missing = 0;  // quest pages without one
    int pages = 0;    // pages turned to, the first included
    bool finished = false;  // reached the suggested stories
    std::vector<std::string> notes;  // quests not won, and why the play stopped
    double simulatedSeconds = 0;
    double wallSeconds = 0;
};

PlayOutcome playStory(const QuestPlay& play, const std::vector<std::filesystem::path>& contentRoots);

}  // namespace pb::test
