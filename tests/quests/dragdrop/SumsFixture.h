// Sums quests as small templates, spawned under a canvas beside a story controller, over the
// shipped sounds. The bubble quest: six examples ("Example0" ...), each with a right bubble
// ("Right0" ...) and a wrong one ("Wrong0" ...) whose question is a chime. The piece quest:
// eight examples, each with one or two slots ("Slot0a", "Slot0b"), their right pieces ("Piece0a",
// "Piece0b") and a wrong piece ("Wrong0") below. Everything is moved through the input path.
#pragma once

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/scene/Template.h"
#include "quests/dragdrop/WinningConditionMathFourFive.h"
#include "quests/dragdrop/WinningConditionMathThreeFour.h"
#include "story/FadeControl.h"
#include "story/QuestSeam.h"
#include "tests/support/QuestFixture.h"
#include "tests/support/SceneJson.h"
#include "tests/support/ShippedContent.h"

namespace pb::test {

// Builds the scene text for two kinds of sums quest, to be spawned or loaded as templates by the
// tests. Each builder makes its examples in a loop, wires their parts together by id and collects
// references to them in order of play. The win component goes on the root last, once that list is
// complete. All examples start inactive, so what is on show is up to the win component. PieceQuest
// carries the numbers a test may vary, including combinations that cannot be won.
inline constexpr float kQuestionDelay = 1;

// `delays`: the question delay of the right and the wrong bubble of every example.
inline std::string bubbleQuest(std::array<float, 2> delays = {kQuestionDelay, kQuestionDelay}) {
    using namespace fx;
    // The bubbles' WinningCarrier refers to this id, so it must stay in step with the reference
    // below.
    Obj root = quest("Sums").id("sums").anchors({0, 0}, {1, 1}).size({0, 0});
    Json examples = Json::array();
    for (int k = 0; k < 6; ++k) {
        const std::string ex = fmt::format("ex{}", k);
        // Even Example0 starts inactive, so a test that sees it after opening knows the quest
        // itself showed it. The AudioSource carries the question and is reached through the
        // bubbles' ExampleObject.
        Obj example =
            widget(fmt::format("Example{}", k)).id(ex).inactive().with("AudioSource", {{"clip", "_audio\\chime"}});
        int i = 0;
        for (const char* kind : {"Right", "Wrong"}) {
            // The mark's id ends in "mark" but its object name in "Mark"; references need the
            // first, lookups by name the second.
            const std::string id = fmt::format("{}{}", kind, k), mark = id + "mark";
            const char* handler = i == 0 ? "CorrectAnswer" : "IncorrectAnswer";
            // The right bubble comes first, at x = -200 with delays[0], and the wrong one at x =
            // 200 with delays[1]. The check mark is no raycast target, so once shown over its
            // bubble it does not catch the taps meant for it.
            example.child(button(id, {float(i * 400 - 200), -200}, {call(id, "BubbleMathMechanic", handler)})
                              .id(id)
                              .with("AudioSource")
                              .with("BubbleMathMechanic", {{"WinningCarrier", refTo("sums")},
                                                           {"checkMark", refTo(mark)},
                                                           {"leanMoveYPeriod", 0.5},
                                                           {"leanMoveYMaxValue", -180},
                                                           {"numberVO", "_audio\\tap"},
                                                           {"correctVO", "_audio\\cheer"},
                                                           {"incorrectSFX", "_audio\\wrong"},
                                                           {"numAudioSource", refTo(id)},
                                                           {"ExampleObject", refTo(ex)},
                                                           {"exampleVODelay", delays[size_t(i)]}})
                              .child(image(id + "Mark").id(mark).inactive().with("Image", {{"raycastTarget", false}})));
            ++i;
        }
        root.child(example);
        examples.push_back(refTo(ex));
    }
    return objects({root.with("WinningConditionMathThreeFour", {{"winPRompt", nullptr}, {"Examples", examples}})});
}

// The defaults fit together: each threshold is the number of slots in the examples before it, so
// 2, 1, 1 ... gives 0, 2, 3 ... 8, and the total is all 9 slots. A test that changes one of the
// three without the others gets a quest that does not add up.
struct PieceQuest {
    std::vector<int> slots = {2, 1, 1, 1, 1, 1, 1, 1};  // per example
    std::array<int, 8> thresholds = {0, 2, 3, 4, 5, 6, 7, 8};
    int total = 9;
};

// Smaller than the 200 x 200 slots, so a centred piece leaves 20 units free on each side.
inline constexpr Vec2 kPieceSize{160, 160};

// Slots and pieces refer to each other by id, so a slot can name a piece that is only added after
// it. `slots` needs at least 8 entries, as it is indexed without a check.
inline std::string pieceQuest(const PieceQuest& q) {
    using namespace fx;
    Obj root = quest("Sums").id("sums").anchors({0, 0}, {1, 1}).size({0, 0});
    Json examples = Json::array();
    for (int k = 0; k < 8; ++k) {
        const std::string ex = fmt::format("ex{}", k);
        Obj example = widget(fmt::format("Example{}", k)).id(ex).inactive().size({1600, 1000});
        for (int s = 0; s < q.slots[size_t(k)]; ++s) {
            // The first slot gets the letter a and the first set of mechanics and tag, any later
            // one the second set, so an example is meant to hold at most two.
            const char sfx = char('a' + s);
            const std::string slot = fmt::format("Slot{}{}", k, sfx), piece = fmt::format("Piece{}{}", k, sfx);
            // Slot a lies at x = -250 and slot b at 250, each with its piece straight below it,
            // 450 units down.
            const float x = float(s * 500 - 250);
            // The text is k + s + 1: example 0 has "1" and "2" in its two slots, example 3 has
            // "4".
            example.child(image(slot)
                              .id(slot)
                              .at({x, 200})
                              .size({200, 200})
                              .with("BoxCollider2D", {{"isTrigger", true}})
                              .with(s == 0 ? "MathSlotDrop" : "MathSlotDrop2", {{"WinningCarrier", refTo("sums")},
                                                                                {"piece", refTo(piece)},
                                                                                {"slotTxtObj", refTo(slot + "Text")},
                                                                                {"slotText", std::to_string(k + s + 1)},
                                                                                {"cheerHolder", refTo("sums")}})
                              .child(label(slot + "Text", "x").id(slot + "Text")));
            // originPoint repeats the position given to `at`, so the two have to be changed
            // together.
            example.child(widget(piece)
                              .id(piece)
                              .tag(s == 0 ? "MathPiece1" : "MathPiece2")
                              .at({x, -250})
                              .size(kPieceSize)
                              .with("WidgetGroup")
                              .with("Image")
                              .with("BoxCollider2D")
                              .with(s == 0 ? "DragNDropMathPiece" : "DragNDropMathPiece2",
                                    {{"slot", refTo(slot)}, {"originPoint", {x, -250, 0}}}));
        }
        const std::string wrong = fmt::format("Wrong{}", k);
        // Aims at slot a like the right piece does, but that slot's `piece` names another object
        // and this one has no tag. At x = 600 it lies clear of the right pieces, which reach no
        // further than 330.
        example.child(widget(wrong)
                          .at({600, -250})
                          .size(kPieceSize)
                          .with("WidgetGroup")
                          .with("Image")
                          .with("BoxCollider2D")
                          .with("DragNDropMathPiece",
                                {{"slot", refTo(fmt::format("Slot{}a", k))}, {"originPoint", {600, -250, 0}}}));
        root.child(example);
        examples.push_back(refTo(ex));
    }
    // Each kind of task has its own clip, so a test can tell from the sounds played which one was
    // announced.
    Json fields = {{"winPRompt", nullptr},
                   {"Examples", examples},
                   {"recquredTotalCorrectAnswers", q.total},
                   {"addPlusTask", "_audio\\chime"},
                   {"addTask", "_audio\\tap"},
                   {"chooseResultTask", "_audio\\splash"},
                   {"subtractTask", "_audio\\wrong"},
                   {"QuestTxt", refTo("questTxt")},
                   {"debugCorrectATxt", refTo("debug")}};
    // The field names count from 1 and the array from 0: thresholds[0] goes to
    // recquredAnswersForExample1.
    for (int k = 0; k < 8; ++k) fields[fmt::format("recquredAnswersForExample{}", k + 1)] = q.thresholds[size_t(k)];
    root.child(label("QuestTxt", "authored").id("questTxt").at({0, 450}).size({1200, 80}));
    root.child(label("Debug", "").id("debug").at({800, 450}));
    // The slots' cheerHolder refers to this root, which is why it carries an AudioSource.
    return objects({root.with("AudioSource").with("WinningConditionMathFourFive", fields)});
}

// Adds nothing to QuestTest; it gives the sums and numbers tests a common base of their own.
struct SumsTest : QuestTest {};

}  // namespace pb::test
