// test_playthrough: plays every story, language and age group of the quest plays from a first
// start to the end of the story, each placed quest by its family's solver, and prints one row
// each and a last line "won K of N placed quests, M missing". Exits 1 when a placed quest was
// not won or a play could not reach its end, and 2 when there was nothing to play (the build
// writes the quest plays with the content, so a missing file is an error, never a skip).
//
//   test_playthrough                                  every row of the quest plays
//   test_playthrough --story lm --language eng --age 1   one of them
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>
#include <filesystem>

#include "tests/playthrough/QuestPlays.h"
#include "tests/playthrough/StoryPlay.h"

namespace {

std::string join(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : "; ") + p;
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string playsFile = PB_QUEST_PLAYS, content = PB_CONTENT, generated = PB_GENERATED_CONTENT;
    std::string story, language;
    int age = 0;
    CLI::App app{"test_playthrough: every story, language and age group played to its end"};
    app.add_option("--plays", playsFile, "the quest plays (quest-plays.json)")->capture_default_str();
    app.add_option("--content", content, "the authored content folder")->capture_default_str();
    app.add_option("--generated", generated, "the generated content folder")->capture_default_str();
    app.add_option("--story", story, "only this story (lm, ci)");
    app.add_option("--language", language, "only this language (eng, ger, esp, cro, hun)");
    app.add_option("--age", age, "only this age group (1 = 3-4, 2 = 4-5, 3 = 5-7, 4 = 7+)")->check(CLI::Range(1, 4));
    CLI11_PARSE(app, argc, argv);

    if (!std::filesystem::exists(playsFile)) {
        std::fprintf(stderr, "test_playthrough: no quest plays at %s: build the content (pb_content)\n",
                     playsFile.c_str());
        return 2;
    }
    const pb::test::QuestPlays plays = pb::test::readQuestPlays(playsFile);
    if (!plays.error.empty()) {
        std::fprintf(stderr, "test_playthrough: %s\n", plays.error.c_str());
        return 2;
    }

    int won = 0, placed = 0, missing = 0, played = 0;
    bool allFinished = true;
    double simulated = 0, wall = 0;
    std::printf("%-5s %-4s %-3s %-12s %-8s %-6s %-9s %-8s %s\n", "story", "lang", "age", "won", "missing", "pages",
                "sim s", "wall s", "notes");
    for (const auto& play : plays.plays) {
        if ((!story.empty() && play.story != story) || (!language.empty() && play.language != language) ||
            (age && play.age != age))
            continue;
        const pb::test::PlayOutcome o = pb::test::playStory(play, {content, generated});
        ++played;
        won += o.won;
        placed += o.placed;
        missing += o.missing;
        allFinished = allFinished && o.finished;
        simulated += o.simulatedSeconds;
        wall += o.wallSeconds;
        std::printf("%-5s %-4s %-3d %-12s %-8d %-6d %-9.1f %-8.2f %s\n", play.story.c_str(), play.language.c_str(),
                    play.age, fmt::format("{} of {}", o.won, play.quests.size()).c_str(), o.missing, o.pages,
                    o.simulatedSeconds, o.wallSeconds, join(o.notes).c_str());
        std::fflush(stdout);
    }
    if (!played) {
        std::fprintf(stderr, "test_playthrough: no play of %s matches the choice\n", playsFile.c_str());
        return 2;
    }
    std::printf("%d plays: %.0f simulated seconds in %.2f s (%.0fx)\n", played, simulated, wall,
                wall > 0 ? simulated / wall : 0.0);
    std::printf("won %d of %d placed quests, %d missing\n", won, placed, missing);
    return won == placed && allFinished ? 0 : 1;
}
