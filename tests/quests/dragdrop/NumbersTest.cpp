// The numbers quest through taps: the timing of a right answer (with a voice and with a clip of
// length 0), a wrong answer's flash, six examples in a row with quick double taps that neither
// skip an example nor stop the win, the buttons an example keeps locked while it asks its
// question, and what the shipped templates ask for against what they hold.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/resources/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "quests/dragdrop/NumbersMechanics.h"
#include "quests/dragdrop/WinningConditionNumbers.h"
#include "tests/quests/dragdrop/SumsFixture.h"
#include "tests/support/ShippedContent.h"

namespace pb::test {
namespace {

// `examples` examples ("Example0" ...), each with a right button ("Right0" ...) and a wrong one
// ("Wrong0" ...) saying `voice` (none when empty). With `unlockAfter`, each example asks its
// question ("_audio\\chime") when shown and unlocks its buttons `unlockAfter` seconds later.
std::string numbersQuest(const std::string& voice, int examples = 6, float unlockAfter = 0) {
    using namespace fx;
    // Every button's winCarrier refers to this id, so the answers are reported to the root that
    // holds the win component.
    Obj root = quest("Numbers").id("numbers").anchors({0, 0}, {1, 1}).size({0, 0});
    Json refs = Json::array();
    for (int k = 0; k < examples; ++k) {
        const std::string ex = fmt::format("ex{}", k);
        Obj example = widget(fmt::format("Example{}", k)).id(ex);
        // Only the first example starts active; the later ones stay hidden until the quest moves
        // on to them.
        if (k > 0) example.inactive();
        // The voice-over reference points at the example itself, because the AudioSource holding
        // the question sits on the same object. With `unlockAfter` at 0 neither component is
        // added, so nothing here locks the buttons.
        if (unlockAfter > 0)
            example.with("AudioSource", {{"clip", "_audio\\chime"}})
                .with("InteractionControl", {{"numberButtons", {refTo(fmt::format("Right{}", k)), refTo(fmt::format("Wrong{}", k))}},
                                             {"exampleVoiceOver", refTo(ex)},
                                             {"voiceOverDelaySec", 0.3},
                                             {"buttonEnableDelaySec", unlockAfter}});
        int i = 0;
        for (const char* kind : {"Right", "Wrong"}) {
            // One string serves as both object name and reference id: tests look up "Right0" by
            // name, while `sounds` and the click handler reach the same button by id.
            const std::string id = fmt::format("{}{}", kind, k);
            Json fields = {{"sounds", refTo(id)},
                           {"incorrectSFX", "_audio\\wrong"},
                           {"correctSFX", "_audio\\cheer"},
                           {"winCarrier", refTo("numbers")}};
            if (!voice.empty()) fields["voice"] = voice;
            // The first pass (i = 0) puts the right button at x = -200 with CorrectAnswer, the
            // second puts the wrong one at x = 200 with IncorrectAnswer. The order of the two
            // kinds in the loop therefore decides which handler each gets.
            example.child(button(id, {float(i * 400 - 200), -200},
                                 {call(id, "NumbersMechanics", i == 0 ? "CorrectAnswer" : "IncorrectAnswer")})
                              .id(id)
                              .with("AudioSource")
                              .with("NumbersMechanics", fields));
            ++i;
        }
        root.child(example);
        refs.push_back(refTo(ex));
    }
    // The win component is attached last, when `refs` is complete. Its order is the order of play,
    // so entry k must be Example k.
    return objects({root.with("WinningConditionNumbers", {{"winPRompt", nullptr}, {"examples", refs}})});
}

// What keeps the numbers quests under `root` from being won; empty when nothing does.
std::vector<std::string> faults(const Object& root) {
    std::vector<std::string> out;
    for (auto* win : allBelow<WinningConditionNumbers>(root)) {
        // Only a shortage is reported; a quest with spare examples passes.
        if (win->examples.size() < size_t(WinningConditionNumbers::kExamples))
            out.push_back(fmt::format("{} answers required, {} examples", WinningConditionNumbers::kExamples,
                                      win->examples.size()));
        for (size_t k = 0; k < win->examples.size(); ++k) {
            const Object* example = win->examples[k].get();
            // A missing example is noted and skipped, so the remaining ones are still checked and
            // one run lists all their faults.
            if (!example) {
                out.push_back(fmt::format("example {} missing", k));
                continue;
            }
            // Counts handler calls rather than buttons, so a single button with CorrectAnswer
            // wired twice gives 2 and is reported just like two right buttons.
            int right = 0;
            for (auto* b : allBelow<NumbersMechanics>(*example)) {
                const auto* button = b->object().get<Button>();
                if (button)
                    right += int(std::count_if(button->onClick.begin(), button->onClick.end(),
                                               [](const HandlerCall& c) { return c.handler == "CorrectAnswer"; }));
                // Compares object identity: a template can hold several variants, and a button
                // wired to another variant's carrier would not serve this one.
                if (b->winCarrier.get() != &win->object()) out.push_back(fmt::format("example {}: unwired button", k));
            }
            if (right != 1) out.push_back(fmt::format("example {} has {} right buttons", k, right));
        }
    }
    return out;
}

struct NumbersTest : SumsTest {
    WinningConditionNumbers& win() { return *h.get("Numbers").get<WinningConditionNumbers>(); }
    float clipLength() {
        // Reading one button is enough, since numbersQuest gives every button the same voice.
        const auto& voice = h.get("Right0").get<NumbersMechanics>()->voice;
        return voice ? float(voice->length) : 0;
    }
    bool green(std::string_view b) { return h.get(b).get<Image>()->color == Color{0, 1, 0, 1}; }
};

// Half the width of the window around an expected moment: tests look at T - 0.05 and again at T +
// 0.05, which leaves room for frame rounding.
constexpr float kEps = 0.05f;

// A voice clip, and none (a clip of length 0 still moves the answer on).
struct NumbersVoiceTest : NumbersTest, ::testing::WithParamInterface<const char*> {};

TEST_P(NumbersVoiceTest, GreenAtLPlusPoint7AndTheNextExampleAtLPlus3Point7) {
    open(numbersQuest(GetParam()));
    const float L = clipLength();
    // Fetched while the example is showing, so that its colour can still be read after the example
    // is hidden.
    const Image* image = h.get("Right0").get<Image>();
    h.seconds(1.1f);
    EXPECT_EQ(shownExamples(6), std::vector<int>{0});
    h.tap("Right0");
    // The waits add up from the tap: not green at L + 0.65, green at L + 0.75, still the first
    // example at L + 3.65, the second one at L + 3.75.
    h.seconds(L + 0.7f - kEps);
    EXPECT_FALSE(green("Right0"));
    h.seconds(2 * kEps);
    EXPECT_TRUE(green("Right0"));
    h.seconds(3 - 2 * kEps);
    EXPECT_EQ(shownExamples(6), std::vector<int>{0});
    h.seconds(2 * kEps);
    EXPECT_EQ(shownExamples(6), std::vector<int>{1});
    EXPECT_EQ(win().correctlyAnswered, 1);
    EXPECT_EQ(image->color, (Color{0, 1, 0, 1})) << "hidden, not reset";
}

INSTANTIATE_TEST_SUITE_P(Voices, NumbersVoiceTest, ::testing::Values("_audio\\cheer", ""));

TEST_F(NumbersTest, SixRightAnswersWinPointOneAfterTheCheckEvenWithDoubleTaps) {
    open(numbersQuest("_audio\\tap"));
    const float L = clipLength();
    h.seconds(1.1f);
    for (int k = 0; k < 6; ++k) {
        const std::string right = fmt::format("Right{}", k);
        h.tap(right);
        // This tap and the one on the wrong button land while the first answer is still playing
        // and must be dropped. The six cheers and zero wrong sounds at the end show that they
        // were.
        h.tap(right);
        h.tap(fmt::format("Wrong{}", k));
        // After the sixth answer there is no next example to wait for, so the rest is timed from
        // the moment the count lands.
        if (k == 5) break;
        h.seconds(L + 3.7f - kEps);
        EXPECT_EQ(win().correctlyAnswered, k + 1);
        EXPECT_FALSE(won());
        h.seconds(2 * kEps);
        EXPECT_EQ(shownExamples(6), std::vector<int>{k + 1}) << "no example skipped";
    }
    // The sixth count lands, the check that sees it comes 1 s later and the win 0.1 s after it.
    for (int frame = 0; frame < 300 && win().correctlyAnswered < 6; ++frame) h.frames(1);
    // Also catches the loop above running out of its 300 frames without the sixth count.
    EXPECT_EQ(win().correctlyAnswered, 6);
    // 1 s to the check plus 0.1 s to the win makes 1.1 s: not won at 1.05 s, won at 1.15 s.
    h.seconds(1.1f - kEps);
    EXPECT_FALSE(won());
    h.seconds(2 * kEps);
    EXPECT_TRUE(won());
    EXPECT_EQ(win().correctlyAnswered, 6);
    EXPECT_EQ(timesPlayed("_audio\\cheer"), 6u);
    EXPECT_EQ(timesPlayed("_audio\\wrong"), 0u);
}

TEST_F(NumbersTest, AWrongNumberSoundsWrongFlashesRedHalfASecondAndCostsNothing) {
    open(numbersQuest("_audio\\tap"));
    const float L = clipLength();
    h.seconds(1.1f);
    h.tap("Wrong0");
    // At L + 0.55 the button is red, and half a second later, at L + 1.05, it is white again.
    h.seconds(L + 0.5f + kEps);
    EXPECT_EQ(h.get("Wrong0").get<Image>()->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(played().back(), "_audio\\wrong");
    h.seconds(0.5f);
    EXPECT_EQ(h.get("Wrong0").get<Image>()->color, (Color{1, 1, 1, 1}));
    h.tap("Right0");
    h.seconds(L + 3.7f + kEps);
    EXPECT_EQ(shownExamples(6), std::vector<int>{1});
}

TEST_F(NumbersTest, AnExampleAsksItsQuestionAndKeepsItsButtonsLockedUntilItsDelay) {
    open(numbersQuest("_audio\\tap", 6, 2));
    const float L = clipLength();
    h.seconds(0.2f);
    EXPECT_EQ(timesPlayed("_audio\\chime"), 0u);
    h.seconds(0.2f);
    EXPECT_EQ(timesPlayed("_audio\\chime"), 1u) << "the question at 0.3 s";
    // Tapped at 0.4 s, inside the 2 s lock. The wait that follows ends at 2.1 s, and the number's
    // clip never having played shows that the tap was dropped, not queued.
    h.tap("Right0");
    h.seconds(1.7f);
    EXPECT_EQ(timesPlayed("_audio\\tap"), 0u) << "locked until 2 s";
    h.tap("Right0");
    // The extra 0.4 s takes the second example past its 0.3 s question but leaves it well inside
    // its own 2 s lock, so the next tap on Right1 must fail.
    h.seconds(L + 3.7f + 0.4f);
    EXPECT_EQ(win().correctlyAnswered, 1);
    EXPECT_EQ(shownExamples(6), std::vector<int>{1});
    EXPECT_EQ(timesPlayed("_audio\\chime"), 2u) << "the next example asks when shown";
    h.tap("Right1");
    // Long enough for the count to rise had the tap been taken, and also long enough for the lock
    // to run out before the next tap.
    h.seconds(L + 3.7f);
    EXPECT_EQ(win().correctlyAnswered, 1) << "its own lock runs from when it is shown";
    h.tap("Right1");
    h.seconds(L + 3.7f);
    EXPECT_EQ(win().correctlyAnswered, 2);
}

TEST_F(NumbersTest, ShippedTemplatesHoldWhatTheyRequireAndFewerExamplesAreRefused) {
    int checked = 0;
    for (const char* set : {"lm_q_(3-4)_eng", "lm_q_(5-7)_eng", "c_q_(3-4)_eng"}) {
        const auto quests = h.engine().resources().loadAll<Template>(std::string("_quest_game_scenes\\") + set);
        // An assert, because the next line indexes the list and a shorter one would be read out of
        // bounds.
        ASSERT_EQ(quests.size(), 13u) << set;
        const Object& root = *quests[11]->root;
        EXPECT_EQ(faults(root), std::vector<std::string>{}) << set;
        checked += int(allBelow<WinningConditionNumbers>(root).size());
    }
    // faults() returns an empty list when it finds no quest at all, so this count (3 sets of 4)
    // shows that there was something to check.
    EXPECT_EQ(checked, 12) << "four variants in each set";
    EXPECT_TRUE(faults(*h.templ(numbersQuest(""))->root).empty());
    // One example short of the six required: shows that the checker does report a fault, so its
    // empty lists above mean something.
    EXPECT_EQ(faults(*h.templ(numbersQuest("", 5))->root), std::vector<std::string>{"6 answers required, 5 examples"});
}

}  // namespace
}  // namespace pb::test
