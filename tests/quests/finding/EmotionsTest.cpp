// The recognise-emotions quests through taps, over the shipped Little Mermaid templates: the
// examples one at a time with their counter label, the timings of right and wrong answers
// against the voice clip, the win at the required count, quick repeated taps that count once,
// and a silent voice clip that still moves the quest on. A content check refuses templates
// that ask for more right answers or examples than they hold.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "quests/finding/RecognizeEmotionsAgeGroups.h"
#include "quests/finding/RecognizeEmotionsMechanics.h"
#include "quests/finding/WinningConditionRecognizeEmotions.h"
#include "shell/UIManager.h"
#include "story/QuestSeam.h"
#include "tests/support/GlobalState.h"
#include "tests/support/Harness.h"
#include "tests/support/SceneJson.h"
#include "tests/support/ShippedContent.h"

namespace pb::test {
namespace {

// Matches on the handler's name alone, whatever object the call goes to. An object with no Button
// counts as not wired, so callers need not check for one first.
bool wiredTo(const Object& o, std::string_view handler) {
    const auto* button = o.get<Button>();
    if (!button) return false;
    for (const HandlerCall& c : button->onClick)
        if (c.handler == handler) return true;
    return false;
}

struct EmotionsTest : ::testing::Test {
    Harness h{contentOptions()};
    std::vector<std::shared_ptr<Template>> quests;

    void SetUp() override { resetGlobalState(); }

    // The Little Mermaid's quest of page 39 for an age group (1 to 4), spawned beside a story
    // controller; the age group picks the variant.
    void open(int ageGroup) {
        // Groups 1 and 2 read the 3-4 set, groups 3 and 4 the 5-7 set. The page's quest is entry 8
        // of either, so the count is asserted before that entry is used.
        quests = h.engine().resources().loadAll<Template>(
            ageGroup < 3 ? "_quest_game_scenes\\lm_q_(3-4)_eng" : "_quest_game_scenes\\lm_q_(5-7)_eng");
        ASSERT_EQ(quests.size(), 13u);
        // ageIndex is static and outlives a test, so it is written on each open, before the quest
        // is spawned.
        UIManager::ageIndex = ageGroup;
        h.scene(fx::objects({fx::canvas(), fx::Obj("FlipPagesBook").with("FadeControl")}));
        h.world().instantiate(*quests[8]->root, &h.get("Canvas"));
        h.frames(2);
    }
    bool won() { return quest::winReported(&h.get("FlipPagesBook")); }
    // Takes the lowest k whose "Example{k}" the world finds, or -1 when there is none. This tells
    // the current example only as long as find passes over the examples that are not on show.
    int shownExample() {
        for (int k = 0; k < 10; ++k)
            if (h.world().find(fmt::format("Example{}", k))) return k;
        return -1;
    }
    std::string counter() { return h.get("Counter").get<TextLabel>()->text; }
    // The answer buttons of the example shown, right one first.
    std::vector<Object*> answers(std::string_view handler) {
        std::vector<Object*> out;
        for (auto* b : allBelow<TimedAnswerButton>(h.get(fmt::format("Example{}", shownExample()))))
            if (wiredTo(b->object(), handler)) out.push_back(&b->object());
        return out;
    }
    // Needs an example on show with such a button, since front() has no answer for an empty list.
    // The button is looked up on each call, so once the quest moves on the same call gives another
    // one; a test that follows one button keeps the reference.
    Object& right() { return *answers("CorrectAnswer").front(); }
    Object& wrong() { return *answers("IncorrectAnswer").front(); }
    float voice(Object& button) { return float(button.get<TimedAnswerButton>()->voice->length); }
};

// After n right answers the quest shows example n and the label reads n + 1: seven answered gives
// Example7 and "8/10". The loop checks before each tap that the quest is not yet won, so an early
// win fails at the answer that caused it.
TEST_F(EmotionsTest, TheGeneralQuestShowsOneExampleAtATimeAndWinsAtEight) {
    open(3);
    struct Row {
        int answered;
        int example;
        const char* label;
    };
    const std::vector<Row> rows = {{0, 0, "1/10"}, {1, 1, "2/10"}, {7, 7, "8/10"}, {8, 8, "9/10"}};
    int answered = 0;
    for (const Row& r : rows) {
        while (answered < r.answered) {
            EXPECT_FALSE(won()) << answered;
            h.tap(right().name());
            h.seconds(3.05f);
            ++answered;
        }
        EXPECT_EQ(shownExample(), r.example) << r.answered;
        EXPECT_EQ(counter(), r.label) << r.answered;
    }
    // The waits since the eighth tap now add up to 3.05 + 1.4 = 4.45 s without a win; 0.2 s more
    // makes 4.65 s, and the win must have come in between.
    h.seconds(1.4f);
    EXPECT_FALSE(won()) << "1.5 s after the eighth";
    h.seconds(0.2f);
    EXPECT_TRUE(won());
    EXPECT_TRUE(h.log().contains("it supose to happen to win"));
}

// The quest goes on counting past the win at eight. The label stops at the number of examples:
// answered + 1 would give "11/10" here, and there is no Example10 to move to, so Example9 stays.
TEST_F(EmotionsTest, TheGeneralLabelReadsTenOfTenOnceTheTenthIsAnswered) {
    open(3);
    for (int k = 0; k < 10; ++k) {
        h.tap(right().name());
        h.seconds(3.05f);
    }
    EXPECT_EQ(h.get("Emotions").get<WinningConditionRecognizeEmotions>()->correctlyAnswered, 10);
    EXPECT_EQ(counter(), "10/10");
    EXPECT_EQ(shownExample(), 9);
}

TEST_F(EmotionsTest, AgeGroupAnswersWaitForTheVoiceClipThenTintAndCount) {
    open(1);
    auto& win = *h.get("Emotions").get<WinningConditionRecognizeEmotionsThreeFour>();
    // The age-group label is the bare count of right answers, starting from 0, unlike the "1/10"
    // of the general quest.
    EXPECT_EQ(counter(), "0");
    // Wrong: red after the clip and 0.5 s, white 0.5 s later, nothing counted.
    Object& no = wrong();
    // Each step is checked just before and just after it is due: still white at clip + 0.45 s, red
    // at clip + 0.55 s, white again at clip + 1.05 s.
    const float wrongClip = voice(no);
    h.tap(no.name());
    h.seconds(wrongClip + 0.45f);
    EXPECT_EQ(no.get<Image>()->color, (Color{1, 1, 1, 1}));
    h.seconds(0.1f);
    EXPECT_EQ(no.get<Image>()->color, (Color{1, 0, 0, 1}));
    h.seconds(0.5f);
    EXPECT_EQ(no.get<Image>()->color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(counter(), "0");
    // Right: green with its success text after the clip and 0.7 s, counted 2 s later.
    Object& yes = right();
    const float clip = voice(yes);
    // With a clip of length 0 the checks below would pass even if the quest did not wait for the
    // voice.
    ASSERT_GT(clip, 0.f);
    h.tap(yes.name());
    h.seconds(clip + 0.65f);
    EXPECT_FALSE(h.world().find("WinTxt"));
    h.seconds(0.1f);
    EXPECT_EQ(yes.get<Image>()->color, (Color{0, 1, 0, 1}));
    EXPECT_TRUE(h.world().find("WinTxt"));
    // Now at clip + 2.65 s. The count is due at clip + 0.7 + 2 = 2.7 s, so it is still 0 here and
    // 1 after the next 0.1 s.
    h.seconds(1.9f);
    EXPECT_EQ(win.correctlyAnswered, 0);
    h.seconds(0.1f);
    EXPECT_EQ(win.correctlyAnswered, 1);
    // The count goes up first; the example and the label are read a frame later.
    h.frames(1);
    EXPECT_EQ(shownExample(), 1);
    EXPECT_EQ(counter(), "1");
}

TEST_F(EmotionsTest, QuickRepeatedTapsOnAnExampleCountItOnce) {
    open(2);
    auto& win = *h.get("Emotions").get<WinningConditionRecognizeEmotionsFourFive>();
    // Both buttons are taken before the first tap, because right() and wrong() would name those of
    // Example1 once the quest has moved on.
    Object& yes = right();
    Object& no = wrong();
    h.tap(yes.name());
    h.tap(yes.name());
    h.tap(no.name());
    h.seconds(voice(yes) + 2.8f);
    // The first answer is counted by now. The extra 4 s leave time for a second count, or a second
    // step forward, from the repeated taps to show up.
    h.seconds(4);
    EXPECT_EQ(win.correctlyAnswered, 1);
    EXPECT_EQ(shownExample(), 1) << "no example skipped";
    EXPECT_EQ(no.get<Image>()->color, (Color{1, 1, 1, 1})) << "the wrong tap was ignored";
}

TEST_F(EmotionsTest, SevenPlusWinsAtTheSeventhWithTheFinalTextAndASilentClipStillMovesOn) {
    open(4);
    EXPECT_FALSE(h.world().find("UltiWinTxt"));
    for (int k = 0; k < 7; ++k) {
        EXPECT_FALSE(won()) << k;
        Object& yes = right();
        // A clip that cannot be read is silent, of length 0.
        if (k == 0) yes.get<TimedAnswerButton>()->voice = std::make_shared<AudioClip>();
        h.tap(yes.name());
        h.seconds(voice(yes) + 2.75f);
        h.frames(1);
        EXPECT_EQ(counter(), std::to_string(k + 1));
    }
    // No further wait is needed: the seventh count, due 2.7 s after the clip, already brings the
    // win, where the general quest takes about another 1.5 s.
    EXPECT_TRUE(won());
    EXPECT_TRUE(h.world().find("UltiWinTxt"));
}

// What keeps a shipped emotions template from being won; empty when nothing does.
std::vector<std::string> faults(const Object& root) {
    std::vector<std::string> out;
    // `reads` is how many examples the quest goes through and `required` how many right answers
    // win it. The first two checks are separate, so one template can give both lines.
    auto check = [&](const std::vector<Ref<Object>>& examples, int reads, int required, const char* what) {
        if (int(examples.size()) < reads)
            out.push_back(fmt::format("{}: {} examples, {} read", what, examples.size(), reads));
        if (required > int(examples.size()) || required > reads)
            out.push_back(fmt::format("{}: {} required, {} examples", what, required, examples.size()));
        for (size_t k = 0; k < examples.size(); ++k) {
            const Object* ex = examples[k].get();
            // An empty reference gives no buttons, and none_of over no buttons is true, so a
            // missing example is reported as having no right answer.
            const auto buttons = ex ? allBelow<TimedAnswerButton>(*ex) : std::vector<TimedAnswerButton*>{};
            if (std::none_of(buttons.begin(), buttons.end(),
                             [](TimedAnswerButton* b) { return wiredTo(b->object(), "CorrectAnswer"); }))
                out.push_back(fmt::format("{}: example {} has no right answer", what, k));
        }
    };
    for (auto* w : allBelow<WinningConditionRecognizeEmotions>(root))
        check(w->examples, WinningConditionRecognizeEmotions::kExamples, w->requiredAnswers, "general");
    // An age-group quest is won by answering all its examples, so the same number stands for both
    // read and required.
    for (auto* w : allBelow<RecognizeEmotionsAgeWin>(root))
        check(w->examples, w->exampleCount(), w->exampleCount(), "age group");
    return out;
}

TEST_F(EmotionsTest, EveryShippedEmotionsQuestCanBeWonAndAShortOneIsRefused) {
    int checked = 0;
    for (const char* set : {"lm_q_(3-4)_eng", "lm_q_(5-7)_eng", "c_q_(3-4)_eng"}) {
        const auto sets = h.engine().resources().loadAll<Template>(std::string("_quest_game_scenes\\") + set);
        ASSERT_EQ(sets.size(), 13u) << set;
        // Compared with an empty list, not tested with empty(), so that a failure prints the
        // faults themselves.
        EXPECT_EQ(faults(*sets[8]->root), std::vector<std::string>{}) << set;
        checked += int(allBelow<WinningConditionRecognizeEmotions>(*sets[8]->root).size() +
                       allBelow<RecognizeEmotionsAgeWin>(*sets[8]->root).size());
    }
    EXPECT_EQ(checked, 10) << "four Little Mermaid variants in each of its sets, two of Cinderella";

    const auto sets = h.engine().resources().loadAll<Template>("_quest_game_scenes\\lm_q_(5-7)_eng");
    auto& general = *allBelow<WinningConditionRecognizeEmotions>(*sets[8]->root).front();
    general.requiredAnswers = 11;
    EXPECT_EQ(faults(*sets[8]->root), std::vector<std::string>{"general: 11 required, 10 examples"});
    // Back to 8 so that the next fault stands alone: with 9 examples left, 8 required is still
    // within reach, and only the 10 to be read are too many.
    general.requiredAnswers = 8;
    general.examples.pop_back();
    EXPECT_EQ(faults(*sets[8]->root), std::vector<std::string>{"general: 9 examples, 10 read"});
}

}  // namespace
}  // namespace pb::test
