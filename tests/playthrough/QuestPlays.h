// The quest plays: for each story, language and age group, which quest family the story
// reader places on each quest page (tools/scenegen writes them beside the quest sets).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pb::test {

struct PlacedQuest {
    int slot = 0;
    int page = 0;
    std::optional<std::string> family;  // none: the slot has no quest yet
    std::string variant;
};

struct QuestPlay {
    std::string story;     // "lm", "ci"
    std::string language;  // "eng", "ger", "esp", "cro", "hun"
    int age = 0;           // 1 = 3-4, 2 = 4-5, 3 = 5-7, 4 = 7+
    std::string set;
    std::vector<PlacedQuest> quests;

    // The quest placed on page n, or null when n is no quest page.
    const PlacedQuest* questOnPage(int n) const;
};

struct QuestPlays {
    std::vector<QuestPlay> plays;
    std::string error;  // why the file could not be read; plays is empty then
};

QuestPlays readQuestPlays(const std::filesystem::path& file);

}  // namespace pb::test
