// The small parts around a quest: the elapsed-time display, the tries counter, the cheer of the
// win prompt, answer buttons that unlock late, and an object that removes itself.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "localisation/LanguageManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "story/InteractionControl.h"
#include "story/TimerManager.h"
#include "story/TriesManager.h"
#include "story/WinPromptAudioClip.h"
#include "tests/support/GlobalState.h"
#include "tests/support/Harness.h"
#include "tests/support/SceneJson.h"

namespace pb::test {
namespace {

// The key is what the tests compare to tell clips apart; the length of 1 is the same for all of
// them.
std::shared_ptr<AudioClip> clip(const std::string& key) {
    auto c = std::make_shared<AudioClip>();
    c->key = key;
    c->length = 1;
    return c;
}

// A tappable button under the canvas whose click calls `handler` of `component` on object `target`.
fx::Obj button(const char* name, float x, const char* target, const char* component, const char* handler) {
    // The id equals the name, so `fx::refTo("One")` in another object's fields finds the button
    // called One.
    return fx::button(name, {x, 0}, {fx::call(target, component, handler)}).id(name);
}

// The test framework builds a new fixture, and so a new harness, for each test. SetUp resets the
// state outside the harness, such as the static language index that a test here changes.
struct FrameTest : ::testing::Test {
    Harness h;
    void SetUp() override { resetGlobalState(); }
    std::string text(std::string_view name) { return h.get(name).get<TextLabel>()->text; }
};

TEST(TimerManagerFormat, WholeMinutesWithoutLeadingZeroAndTwoDigitSeconds) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Seconds are cut, not rounded: 59.7 stays 0:59. Minutes do not roll over into hours: 7325 =
    // 122 * 60 + 5 gives 122:05. A negative time shows as zero.
    for (Case c : {Case{0, "0:00"}, {7.9f, "0:07"}, {59.7f, "0:59"}, {60, "1:00"}, {65.4f, "1:05"},
                   {600, "10:00"}, {7325.5f, "122:05"}, {-2, "0:00"}})
        EXPECT_EQ(TimerManager::format(c.seconds), c.text) << c.seconds;
}

TEST_F(FrameTest, TimerManagerCountsOnlyWhileStartedAndResetShowsOnTheNextCountedFrame) {
    h.scene(fx::objects({fx::canvas({
        fx::label("Clock", "Time").id("label"),
        fx::widget("Timer").id("timer").with("TimerManager", {{"m_TimerText", fx::refTo("label")}}),
        button("Start", -600, "timer", "TimerManager", "StartTimer"),
        button("Stop", 0, "timer", "TimerManager", "StopTimer"),
        button("Reset", 600, "timer", "TimerManager", "ResetTimer"),
    })}));
    auto* timer = h.get("Timer").get<TimerManager>();
    // Two seconds pass before any start. The label must keep its authored text, so a timer that is
    // not running may not write to it at all.
    h.seconds(2);
    EXPECT_EQ(text("Clock"), "Time");
    EXPECT_EQ(timer->m_TotalSeconds, 0);

    h.tap("Start");
    h.seconds(65);
    EXPECT_EQ(text("Clock"), "1:05");
    h.tap("Stop");
    // The exact float comparison below is intended: a stopped timer must add nothing, not even one
    // frame's worth.
    const float stopped = timer->m_TotalSeconds;
    h.seconds(5);
    EXPECT_EQ(timer->m_TotalSeconds, stopped);
    EXPECT_EQ(text("Clock"), "1:05");

    // The reset zeroes the sum at once, but the label is written while counting, so it still shows
    // 1:05 until the timer is started again.
    h.tap("Reset");
    EXPECT_EQ(timer->m_TotalSeconds, 0);
    EXPECT_EQ(text("Clock"), "1:05");
    h.tap("Start");
    EXPECT_EQ(text("Clock"), "0:00");

    // Exactly ten minutes of frames: the float sum must not read 9:59.
    timer->ResetTimer();
    // 18000 frames for 600 seconds means 30 frames a second. The timer is still started from the
    // tap above, since ResetTimer clears the sum without stopping the count.
    h.frames(18000);
    EXPECT_EQ(text("Clock"), "10:00");
}

TEST_F(FrameTest, TriesManagerCountsTapsAndResets) {
    h.scene(fx::objects({fx::canvas({
        fx::label("Count", "-").id("count"),
        fx::widget("Tries").id("tries").with("TriesManager", {{"m_TriesCountText", fx::refTo("count")}}),
        button("Try", -300, "tries", "TriesManager", "UserTried"),
        button("Again", 300, "tries", "TriesManager", "Reset"),
    })}));
    for (int i = 0; i < 3; ++i) h.tap("Try");
    EXPECT_EQ(text("Count"), "3");
    h.tap("Again");
    EXPECT_EQ(text("Count"), "0");
    h.tap("Try");
    EXPECT_EQ(text("Count"), "1");

    // Without a label the count still goes on.
    auto* tries = h.get("Tries").get<TriesManager>();
    // The count stands at 1 from the last tap, so one direct call with no label to write to must
    // bring it to 2.
    tries->m_TriesCountText = nullptr;
    tries->UserTried();
    EXPECT_EQ(tries->m_TriesCount, 2);
}

TEST_F(FrameTest, WinPromptSoundFollowsTheLanguageAndIsNotPlayedByIt) {
    struct Case {
        int language;
        size_t clips;
        const char* expected;
    };
    // Languages count from 1 and clips from index 0, so language 5 takes `c[4]`. Language 0,
    // language 6 with five clips and language 5 with three have no clip, and the authored one
    // stays.
    for (Case c : {Case{1, 5, "cheer1"}, {4, 5, "cheer4"}, {5, 5, "cheer5"}, {0, 5, "authored"},
                   {6, 5, "authored"}, {5, 3, "authored"}}) {
        SCOPED_TRACE(fmt::format("language {} with {} clips", c.language, c.clips));
        LanguageManager::languageIndex = c.language;
        auto objects = h.scene(fx::objects({fx::Obj("Prompt").with("AudioSource").with("WinPromptAudioClip")}));
        auto* source = objects[0]->get<AudioSource>();
        auto* sound = objects[0]->get<WinPromptAudioClip>();
        // The source and the cheers are filled in after loading but before the first frame,
        // because the choice is checked right after that frame.
        source->setClip(clip("authored"));
        sound->s = source;
        for (size_t k = 1; k <= c.clips; ++k) sound->c.push_back(clip(fmt::format("cheer{}", k)));
        h.frames(1);
        EXPECT_EQ(source->clip->key, c.expected);
    }
    // Checked after the loop, so it covers all the cases: choosing a clip must not start it.
    EXPECT_TRUE(h.playedClips().empty());
}

// A test has to call build() first: `control` is null and the named objects do not exist until
// then.
struct AnswerButtonsTest : FrameTest {
    InteractionControl* control = nullptr;

    void build(float voiceDelay, float buttonDelay) {
        // The three buttons share one counter without a label, so tries() tells how many taps got
        // through to a handler.
        h.scene(fx::objects({fx::canvas({
            fx::widget("Tries").id("tries").with("TriesManager"),
            button("One", -400, "tries", "TriesManager", "UserTried"),
            button("Two", 0, "tries", "TriesManager", "UserTried"),
            button("Three", 400, "tries", "TriesManager", "UserTried"),
            fx::Obj("Example").id("example").with("AudioSource"),
            fx::Obj("Answers").with("InteractionControl",
                                    {{"numberButtons", {fx::refTo("One"), fx::refTo("Two"), fx::refTo("Three")}},
                                     {"exampleVoiceOver", fx::refTo("example")},
                                     {"voiceOverDelaySec", voiceDelay},
                                     {"buttonEnableDelaySec", buttonDelay}}),
        })}));
        h.get("Example").get<AudioSource>()->setClip(clip("example"));
        control = h.get("Answers").get<InteractionControl>();
    }
    int tries() { return h.get("Tries").get<TriesManager>()->m_TriesCount; }
    bool enabled(std::string_view name) { return h.get(name).get<Button>()->enabled(); }
};

TEST_F(AnswerButtonsTest, ButtonsIgnoreTapsUntilTheirDelayAndTheExampleSpeaksAfterItsOwn) {
    build(1, 2);
    // The lock is put on in the first frame, so the buttons can be checked only after it has run.
    h.frames(1);
    for (const char* b : {"One", "Two", "Three"}) EXPECT_FALSE(enabled(b)) << b;
    h.tap("Two");
    EXPECT_EQ(tries(), 0);

    // The voice is due at 1 s and the buttons at 2 s. The 0.8 s stop short of the first delay and
    // the next 0.2 s reach it, while the buttons must still be locked.
    h.seconds(0.8f);
    EXPECT_TRUE(h.playedClips().empty());
    h.seconds(0.2f);
    EXPECT_EQ(h.playedClips(), std::vector<std::string>{"example"});
    EXPECT_EQ(h.log().count("bzuttons enabled"), 0u);

    h.seconds(1);
    // The message is logged once per button, hence 3.
    EXPECT_EQ(h.log().count("bzuttons enabled"), 3u);
    for (const char* b : {"One", "Two", "Three"}) EXPECT_TRUE(enabled(b)) << b;
    h.tap("Two");
    EXPECT_EQ(tries(), 1);
}

TEST_F(AnswerButtonsTest, NoDelayEnablesTheButtonsOnTheNextFrame) {
    build(0, 0);
    // Even with zero delays the first frame still locks the buttons and plays the example;
    // unlocking takes one more frame.
    h.frames(1);
    EXPECT_FALSE(enabled("One"));
    EXPECT_EQ(h.playedClips(), std::vector<std::string>{"example"});
    h.frames(1);
    EXPECT_TRUE(enabled("One"));
    EXPECT_EQ(h.log().count("bzuttons enabled"), 3u);
}

TEST_F(AnswerButtonsTest, AMissingButtonStopsTheLockingThereWithoutHarm) {
    build(0, 0);
    // Locking goes through the list in order. One is locked before the gap is met and stays so,
    // Three is never reached, and the example is not played. Three frames are more than the two
    // that unlock the buttons in the test above.
    control->numberButtons[1] = nullptr;
    h.frames(3);
    EXPECT_FALSE(enabled("One"));
    EXPECT_TRUE(enabled("Three"));
    EXPECT_TRUE(h.playedClips().empty());
}

TEST_F(FrameTest, DestroyMeRemovesItsObjectHalfASecondAfterItFirstRuns) {
    h.scene(fx::objects({fx::Obj("Cheer").with("DestroyMe").child(fx::Obj("Star"))}));
    h.frames(1);
    // The two waits bracket the half second: 0.45 s is before it and 0.55 s after it, with room
    // for whole frames on both sides. The child must go with its parent.
    h.seconds(0.45f);
    EXPECT_NE(h.world().find("Cheer"), nullptr);
    h.seconds(0.1f);
    EXPECT_EQ(h.world().find("Cheer"), nullptr);
    EXPECT_EQ(h.world().find("Star"), nullptr);
}

}  // namespace
}  // namespace pb::test
