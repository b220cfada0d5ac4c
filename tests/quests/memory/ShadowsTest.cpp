// The shadow quests through the input path: figures snapped onto their own shadows in any
// order, each with a cheer, locked and shown whole, the examples stepping on 1.5 s after each and
// the win 1.5 s after the required one; a wrong drop; the delays before a figure can be dragged;
// templates with parts missing; and the line-connecting quest's taps, texts and win.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <ostream>

#include "localisation/LanguageManager.h"
#include "platform/ui/LineWidget.h"
#include "platform/ui/TextLabel.h"
#include "tests/quests/memory/ShadowsFixture.h"

namespace pb::test {
namespace {

// A figure without the drag component is not locked: locking means that the component is there and
// has been disabled.
bool locked(Object& figure) {
    auto* drag = figure.get<DragNDropForConnectShadows>();
    return drag && !drag->enabled();
}

// `order` names the figures to place, as many as `required`, so that the last one placed is the
// one that wins. With 5 of 7, two figures are never touched.
struct Order {
    int count, required;
    std::vector<int> order;
};

// Found by the test framework through the type's namespace; a failing case then prints as "5 of 7"
// rather than as raw bytes.
void PrintTo(const Order& o, std::ostream* out) { *out << o.required << " of " << o.count; }

struct ShadowsOrderTest : ShadowsTest, ::testing::WithParamInterface<Order> {};

TEST_P(ShadowsOrderTest, FiguresInAnyOrderSnapLockAndTheWinComesOneAndAHalfSecondsAfterTheRequiredOne) {
    const Order& c = GetParam();
    open(shadowsTemplate(c.count, c.required));
    EXPECT_EQ(examplesShown(), std::vector<int>{1});
    // Past the longest delay, the 1 s of figure 1, so any figure may come first.
    h.seconds(1.1f);
    for (size_t i = 0; i < c.order.size(); ++i) {
        const int k = c.order[i];
        h.drag(figure(k), shadow(k));
        // Compared for exact equality: the figure has to be snapped onto the shadow's own
        // position, not merely dropped near it.
        EXPECT_EQ(figure(k).position(), shadow(k).position()) << "figure " << k;
        EXPECT_EQ(lastClip(), "_audio\\cheer.ogg");
        EXPECT_TRUE(locked(figure(k)));
        EXPECT_FLOAT_EQ(figure(k).get<WidgetGroup>()->alpha, 1) << "a placed figure is shown whole";
        EXPECT_EQ(win().correctlyAnswered, int(i) + 1);
        // i counts from 0, so with 5 required the figure at i = 4 is the last.
        const bool last = int(i) + 1 == c.required;
        // This wait and the 0.15 s below enclose the 1.5 s delay: nothing has happened after 1.4
        // s, and all of it after 1.55 s. The next figure is dragged only then, so the delays of
        // two figures never overlap.
        h.seconds(1.4f);
        EXPECT_FALSE(book->isWinConditionSet);
        EXPECT_EQ(examplesShown(), std::vector<int>{int(i) + 1}) << "not yet the next example";
        h.seconds(0.15f);
        EXPECT_EQ(book->isWinConditionSet, last);
        // After the first figure Example2 replaces Example1, and so on; after the last required
        // one no example is left on show.
        EXPECT_EQ(examplesShown(), last ? std::vector<int>{} : std::vector<int>{int(i) + 2});
    }
    EXPECT_TRUE(h.log().contains(fmt::format("{}", c.required)));
}

// The generated names, such as 5Of7, have to differ from each other and may hold only letters and
// digits here, as they become part of the test names.
INSTANTIATE_TEST_SUITE_P(Sizes, ShadowsOrderTest,
                         ::testing::Values(Order{7, 7, {4, 7, 1, 3, 6, 2, 5}}, Order{7, 5, {6, 2, 7, 1, 4}},
                                           Order{3, 3, {2, 3, 1}}),
                         [](const auto& info) { return fmt::format("{}Of{}", info.param.required, info.param.count); });

TEST_F(ShadowsTest, AFigureOnAnotherShadowBringsTheWrongSoundStaysWhereItFellAndCanBeTakenAgain) {
    open(shadowsTemplate(3, 3));
    h.seconds(1.1f);
    h.drag(figure(1), shadow(2));
    EXPECT_EQ(lastClip(), "_audio\\wrong.ogg");
    // Only near, not equal: a wrong shadow does not snap, so the figure rests wherever the drag
    // ended.
    EXPECT_NEAR(figure(1).position().x, shadow(2).position().x, 0.05f) << "where the finger let it go";
    EXPECT_NE(figure(1).position(), shadow(1).position());
    EXPECT_EQ(win().correctlyAnswered, 0);
    EXPECT_FALSE(locked(figure(1)));
    EXPECT_FLOAT_EQ(figure(1).get<WidgetGroup>()->alpha, 1);
    EXPECT_TRUE(h.log().contains(" 2nd shadow  Not MATCHING"));

    // Over its own shadow and out again: the shadow keeps the match of the last one in.
    const Vec2 ground = h.screenPoint(shadow(1)) + Vec2{0, 150};
    h.dragPath({h.screenPoint(figure(1)), h.screenPoint(shadow(1)), ground}, 6);
    EXPECT_TRUE(h.log().contains("MATCHING"));
    // The match is still set although the figure was let go outside, and the count stays 0:
    // passing over the right shadow is not an answer, only a drop on it is.
    EXPECT_TRUE(shadow(1).get<DropLock1CombineShadow>()->matching());
    EXPECT_EQ(win().correctlyAnswered, 0);

    // The wrong drop and the crossing have left the figure free, so it can still be placed as if
    // for the first time.
    h.drag(figure(1), shadow(1));
    EXPECT_EQ(figure(1).position(), shadow(1).position());
    EXPECT_EQ(win().correctlyAnswered, 1);
    // Another figure let go over the placed one lands on the shadow beneath: wrong, not counted.
    h.drag(figure(3), shadow(1));
    // Shadow 1 already holds its figure but still reacts to a drop, and the count neither rises
    // nor falls.
    EXPECT_EQ(lastClip(), "_audio\\wrong.ogg");
    EXPECT_EQ(win().correctlyAnswered, 1);
}

// `at` is the moment of the press in seconds after the quest opens, `moves` whether the figure
// should follow the finger by then.
struct Delay {
    int figure;
    float at;
    bool moves;
};

void PrintTo(const Delay& d, std::ostream* out) { *out << "figure " << d.figure << " at " << d.at << " s"; }

struct ShadowsDelayTest : ShadowsTest, ::testing::WithParamInterface<Delay> {};

TEST_P(ShadowsDelayTest, FiguresCanBeDraggedOnlyAfterTheirShadowsDelay) {
    const Delay& c = GetParam();
    open(shadowsTemplate(3, 3));
    // The press comes a frame after the wait.
    h.seconds(c.at - 1.0f / 30);
    const Vec3 from = figure(c.figure).position();
    // Shadow 3 belongs to neither figure tested, so nothing snaps or counts; any change of
    // position means that the drag was accepted.
    h.drag(figure(c.figure), shadow(3));
    EXPECT_EQ(figure(c.figure).position() != from, c.moves);
}

// Each figure is tried just before and just after its delay: between 0.9 and 1.1 s for figure 1,
// between 0.4 and 0.6 s for figure 2.
INSTANTIATE_TEST_SUITE_P(FirstAndOthers, ShadowsDelayTest,
                         ::testing::Values(Delay{1, 0.9f, false}, Delay{1, 1.1f, true}, Delay{2, 0.4f, false},
                                           Delay{2, 0.6f, true}),
                         [](const auto& info) {
                             // Written in whole milliseconds because a test name cannot hold a
                             // decimal point. Adding 0.5 rounds, so a product slightly under 900
                             // does not become 899.
                             return fmt::format("Figure{}At{}ms", info.param.figure, int(info.param.at * 1000 + 0.5f));
                         });

// The waits add up to 0.95, 1.05 and 1.55 s, just before the hand appears, just after, and just
// after it has gone.
TEST_F(ShadowsTest, TheHelpCursorShowsFromOneSecondToOneAndAHalf) {
    open(shadowsTemplate(3, 3));
    EXPECT_FALSE(shown("Hand"));
    h.seconds(0.95f);
    EXPECT_FALSE(shown("Hand"));
    h.seconds(0.1f);
    EXPECT_TRUE(shown("Hand"));
    h.seconds(0.5f);
    EXPECT_FALSE(shown("Hand"));
}

// Passed to shadowsTemplate in place of lockFields. No shadow has a quest to count into, and
// shadow 2 has no sounds either.
fx::Json noCarrier(int k) {
    fx::Json f = lockFields(k);
    f.erase("winningCarrier");
    if (k == 2) f.erase("interactionAudio");
    return f;
}

TEST_F(ShadowsTest, MissingPartsStopTheirStepOnly) {
    // Two examples listed of seven, shadows that count nowhere, one without sounds.
    open(shadowsTemplate(3, 3, 2, noCarrier));
    h.seconds(1.1f);
    // Example 1 is the current one and example 2 is hidden because it is listed. Examples 3 to 7
    // are not in the list, so the quest never switches them off.
    EXPECT_EQ(examplesShown(), (std::vector<int>{1, 3, 4, 5, 6, 7})) << "only the listed ones are hidden";
    // Shadow 2 lacks both its carrier and its sounds, and still has to snap and lock its figure.
    h.drag(figure(2), shadow(2));
    EXPECT_EQ(figure(2).position(), shadow(2).position());
    EXPECT_TRUE(locked(figure(2)));
    h.drag(figure(1), shadow(3));
    h.drag(figure(1), shadow(1));
    EXPECT_EQ(win().correctlyAnswered, 0);
    // Longer than the 1.5 s win delay, so a win that was wrongly started would have shown by now.
    h.seconds(2);
    EXPECT_FALSE(book->isWinConditionSet);
}

TEST_F(ShadowsTest, AShadowWithoutItsFigureCountsItButCannotHoldOrLockItAndNoExamplesStillWin) {
    // It captures nothing and so converts to the plain function pointer that shadowsTemplate
    // takes.
    auto noCursor = [](int k) {
        fx::Json f = lockFields(k);
        if (k == 1) f.erase("DropCursor");
        return f;
    };
    open(shadowsTemplate(2, 2, 0, noCursor));
    // Nothing holds figure 1 back at the start, and nothing locks it once placed.
    h.drag(figure(1), shadow(1));
    // Dropped right after opening, within the 1 s that would normally hold figure 1 back: the
    // shadow does not know its figure and cannot stop it.
    EXPECT_EQ(figure(1).position(), shadow(1).position());
    EXPECT_FALSE(locked(figure(1)));
    h.seconds(1.1f);
    h.drag(figure(2), shadow(2));
    // Figure 1 was counted although its shadow has no DropCursor, so both answers are in, and the
    // win follows with no example to step through.
    EXPECT_EQ(win().correctlyAnswered, 2);
    h.seconds(1.6f);
    EXPECT_TRUE(book->isWinConditionSet);
}

TEST_F(ShadowsTest, LinesJoinAChosenFigureToItsShadowAndTheThirdLineWins) {
    // Set after the fixture's reset and before opening; the expected texts below are those of this
    // language.
    LanguageManager::languageIndex = 4;
    open(linesTemplate());
    auto line = [&](int k) -> LineWidget& { return *h.get("Line" + n(k)).get<LineWidget>(); };
    auto text = [&](const char* name) { return h.get(name).get<TextLabel>()->text; };
    // Each line starts out with a single point, at its figure, and connecting adds the second one
    // at the shadow.
    for (int k = 1; k <= 3; ++k) {
        ASSERT_EQ(line(k).pointCount(), 1);
        EXPECT_EQ(line(k).points[0], figure(k).localPosition().xy());
    }

    h.tap(figure(1));
    h.tap(shadow(2));
    EXPECT_EQ(text("Prompt"), "Odaberi pravi lik, pa onda poveži!");
    EXPECT_EQ(line(2).pointCount(), 1);
    h.tap(figure(3));
    EXPECT_EQ(text("LineReady"), "line read - True");

    h.tap(shadow(3));
    EXPECT_EQ(text("Prompt"), "Bravisimo!");
    EXPECT_EQ((line(3).points), (std::vector<Vec2>{figure(3).localPosition().xy(), shadow(3).localPosition().xy()}));
    // The choice stays: the same shadow again adds its point once more.
    h.tap(shadow(3));
    EXPECT_EQ(line(3).pointCount(), 3);

    h.tap(figure(1));
    h.tap(shadow(1));
    LanguageManager::languageIndex = 1;
    // Figure 1 was the last one chosen, so shadow 3 is refused although its line is already drawn:
    // one choice holds at a time. The prompt comes in the new language, so the index is read at
    // the tap and not when the quest opens.
    h.tap(shadow(3));
    EXPECT_EQ(text("Prompt"), "First tap the right picture, then connect it!");
    h.tap(figure(2));
    h.tap(shadow(2));
    EXPECT_EQ(text("Prompt"), "Well done!");
    // The same 1.5 s delay as in the matching quest, checked at 1.4 and 1.55 s after the last
    // line.
    h.seconds(1.4f);
    EXPECT_FALSE(book->isWinConditionSet);
    h.seconds(0.15f);
    EXPECT_TRUE(book->isWinConditionSet);
}

}  // namespace
}  // namespace pb::test
