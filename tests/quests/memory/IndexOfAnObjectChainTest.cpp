/*
 * Taps four picture buttons that share one listening quest and follows its expected index and
 * answer count. Each button calls CheckObjectIndex on its own component; a press matching
 * `guessingIndex` adds an answer, locks that picture and may move the expectation on, while
 * another press only plays the fail clip. The pictures must be made interactable before the first
 * tap, and the taps build on each other, so their order matters.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "quests/memory/WinningConditionListening.h"
#include "story/FadeControl.h"
#include "tests/support/GlobalState.h"
#include "tests/support/SceneJson.h"
#include "tests/support/ShippedContent.h"

namespace pb::test {
namespace {

// Pictures at positions 0 to 3 carrying the chained members 1, 3, 2 and 4 (pool indices 10 to
// 13): member 1 reads the member 2 at position 2, member 2 the member 3 at position 3, which is
// member 4 here and so moves nothing.
TEST(IndexOfAnObjectChain, CountsAndMovesTheExpectationAsChainedButNeverWins) {
    using namespace fx;
    resetGlobalState();
    Harness h{contentOptions()};
    std::vector<Obj> pictures;
    const int members[] = {1, 3, 2, 4};
    for (int p = 0; p < 4; ++p) {
        const std::string n = std::to_string(p + 1);
        // The pool index follows the position, not the member number: Picture2 carries member 3
        // but index 11.
        pictures.push_back(
            button("Picture" + n, {-450.0f + 300 * float(p), 0},
                   {call("pic" + n, "IndexOfAnObject" + std::to_string(members[p]), "CheckObjectIndex")})
                .id("pic" + n)
                .tag("ListeningObjs")
                .with("IndexOfAnObject" + std::to_string(members[p]),
                      {{"objIndexNumber", 10 + p}, {"WinningCarrier", refTo("listening")},
                       {"objectAudioSource", refTo("listening")}, {"cheerVO", "_audio\\cheer"},
                       {"failSFX", "_audio\\wrong"}}));
    }
    h.scene(objects({canvas({Obj("Listening")
                                 .id("listening")
                                 .with("AudioSource")
                                 .with("WinningConditionListening", {{"guessingIndex", 10}, {"requiredAnswers", 2}})
                                 .children(pictures)}),
                     Obj("FlipPagesBook").with("FadeControl")}));
    auto* quest = h.get("Listening").get<WinningConditionListening>();
    h.frames(1);
    // Open for answering, as the end of a listening sequence leaves them.
    for (const auto& picture : quest->objects) picture.get()->get<Button>()->interactable = true;

    // Index 11 is pressed while 10 is expected, so nothing is counted.
    h.tap("Picture2");
    EXPECT_EQ(quest->correctlyAnwsered, 0);
    h.tap("Picture1");
    EXPECT_EQ(quest->correctlyAnwsered, 1);
    // The expectation jumps from 10 to 12, passing over 11, because the chain looks for a member
    // and not for the next position.
    EXPECT_EQ(quest->guessingIndex, 12) << "member 2 at position 2";
    h.tap("Picture1");
    EXPECT_EQ(quest->correctlyAnwsered, 1) << "locked";
    h.tap("Picture3");
    // This reaches `requiredAnswers`, so the missing win below cannot be put down to too few
    // answers.
    EXPECT_EQ(quest->correctlyAnwsered, 2);
    EXPECT_EQ(quest->guessingIndex, 12) << "position 3 holds no member 3";
    // Leaves time for a delayed win to show itself before its absence is checked.
    h.seconds(2);
    EXPECT_FALSE(h.get("FlipPagesBook").get<FadeControl>()->isWinConditionSet);
    // Four taps but three clips: the press on the locked picture makes no sound.
    EXPECT_EQ(h.playedClips(), (std::vector<std::string>{"_audio\\wrong.ogg", "_audio\\cheer.ogg", "_audio\\cheer.ogg"}));
}

}  // namespace
}  // namespace pb::test
