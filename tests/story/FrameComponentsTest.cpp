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

namespace pb::test {
namespace {

std::shared_ptr<AudioClip> clip(const std::string& key) {
    auto c = std::make_shared<AudioClip>();
    c->key = key;
    c->length = 1;
    return c;
}

// A tappable button under the canvas whose click calls `handler` of `component` on object `target`.
std::string button(const char* name, float x, const char* target, const char* component, const char* handler) {
    return fmt::format(R"({{"id": "{0}", "name": "{0}",
        "rect": {{"anchoredPosition": [{1}, 0], "sizeDelta": [150, 150]}},
        "components": [{{"type": "Image"}}, {{"type": "Button", "fields": {{"onClick": [
            {{"object": {{"ref": "{2}"}}, "component": "{3}", "handler": "{4}"}}]}}}}]}})",
                       name, x, target, component, handler);
}

std::string canvas(const std::string& children) {
    return R"({"objects": [{"name": "Canvas", "rect": {"sizeDelta": [1920, 1200]}, "components": [{"type": "Canvas"}],
        "children": [)" + children + "]}]}";
}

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
    for (Case c : {Case{0, "0:00"}, {7.9f, "0:07"}, {59.7f, "0:59"}, {60, "1:00"}, {65.4f, "1:05"},
                   {600, "10:00"}, {7325.5f, "122:05"}, {-2, "0:00"}})
        EXPECT_EQ(TimerManager::format(c.seconds), c.text) << c.seconds;
}

TEST_F(FrameTest, TimerManagerCountsOnlyWhileStartedAndResetShowsOnTheNextCountedFrame) {
    h.scene(canvas(R"({"id": "label", "name": "Clock", "rect": {}, "components": [
            {"type": "TextLabel", "fields": {"text": "Time"}}]},
        {"id": "timer", "name": "Timer", "rect": {}, "components": [
            {"type": "TimerManager", "fields": {"m_TimerText": {"ref": "label"}}}]},)" +
                   button("Start", -600, "timer", "TimerManager", "StartTimer") + "," +
                   button("Stop", 0, "timer", "TimerManager", "StopTimer") + "," +
                   button("Reset", 600, "timer", "TimerManager", "ResetTimer")));
    auto* timer = h.get("Timer").get<TimerManager>();
    h.seconds(2);
    EXPECT_EQ(text("Clock"), "Time");
    EXPECT_EQ(timer->m_TotalSeconds, 0);

    h.tap("Start");
    h.seconds(65);
    EXPECT_EQ(text("Clock"), "1:05");
    h.tap("Stop");
    const float stopped = timer->m_TotalSeconds;
    h.seconds(5);
    EXPECT_EQ(timer->m_TotalSeconds, stopped);
    EXPECT_EQ(text("Clock"), "1:05");

    h.tap("Reset");
    EXPECT_EQ(timer->m_TotalSeconds, 0);
    EXPECT_EQ(text("Clock"), "1:05");
    h.tap("Start");
    EXPECT_EQ(text("Clock"), "0:00");

    // Exactly ten minutes of frames: the float sum must not read 9:59.
    timer->ResetTimer();
    h.frames(18000);
    EXPECT_EQ(text("Clock"), "10:00");
}

TEST_F(FrameTest, TriesManagerCountsTapsAndResets) {
    h.scene(canvas(R"({"id": "count", "name": "Count", "rect": {}, "components": [
            {"type": "TextLabel", "fields": {"text": "-"}}]},
        {"id": "tries", "name": "Tries", "rect": {}, "components": [
            {"type": "TriesManager", "fields": {"m_TriesCountText": {"ref": "count"}}}]},)" +
                   button("Try", -300, "tries", "TriesManager", "UserTried") + "," +
                   button("Again", 300, "tries", "TriesManager", "Reset")));
    for (int i = 0; i < 3; ++i) h.tap("Try");
    EXPECT_EQ(text("Count"), "3");
    h.tap("Again");
    EXPECT_EQ(text("Count"), "0");
    h.tap("Try");
    EXPECT_EQ(text("Count"), "1");

    // Without a label the count still goes on.
    auto* tries = h.get("Tries").get<TriesManager>();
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
    for (Case c : {Case{1, 5, "cheer1"}, {4, 5, "cheer4"}, {5, 5, "cheer5"}, {0, 5, "authored"},
                   {6, 5, "authored"}, {5, 3, "authored"}}) {
        SCOPED_TRACE(fmt::format("language {} with {} clips", c.language, c.clips));
        LanguageManager::languageIndex = c.language;
        auto objects = h.scene(R"({"objects": [{"name": "Prompt", "components": [
            {"type": "AudioSource"}, {"type": "WinPromptAudioClip"}]}]})");
        auto* source = objects[0]->get<AudioSource>();
        auto* sound = objects[0]->get<WinPromptAudioClip>();
        source->setClip(clip("authored"));
        sound->s = source;
        for (size_t k = 1; k <= c.clips; ++k) sound->c.push_back(clip(fmt::format("cheer{}", k)));
        h.frames(1);
        EXPECT_EQ(source->clip->key, c.expected);
    }
    EXPECT_TRUE(h.playedClips().empty());
}

struct AnswerButtonsTest : FrameTest {
    InteractionControl* control = nullptr;

    void build(float voiceDelay, float buttonDelay) {
        h.scene(canvas(R"({"id": "tries", "name": "Tries", "rect": {}, "components": [{"type": "TriesManager"}]},)" +
                       button("One", -400, "tries", "TriesManager", "UserTried") + "," +
                       button("Two", 0, "tries", "TriesManager", "UserTried") + "," +
                       button("Three", 400, "tries", "TriesManager", "UserTried") + "," +
                       fmt::format(R"({{"id": "example", "name": "Example", "components": [{{"type": "AudioSource"}}]}},
            {{"name": "Answers", "components": [{{"type": "InteractionControl", "fields": {{
                "numberButtons": [{{"ref": "One"}}, {{"ref": "Two"}}, {{"ref": "Three"}}],
                "exampleVoiceOver": {{"ref": "example"}}, "voiceOverDelaySec": {}, "buttonEnableDelaySec": {}}}}}]}})",
                                   voiceDelay, buttonDelay)));
        h.get("Example").get<AudioSource>()->setClip(clip("example"));
        control = h.get("Answers").get<InteractionControl>();
    }
    int tries() { return h.get("Tries").get<TriesManager>()->m_TriesCount; }
    bool enabled(std::string_view name) { return h.get(name).get<Button>()->enabled(); }
};

TEST_F(AnswerButtonsTest, ButtonsIgnoreTapsUntilTheirDelayAndTheExampleSpeaksAfterItsOwn) {
    build(1, 2);
    h.frames(1);
    for (const char* b : {"One", "Two", "Three"}) EXPECT_FALSE(enabled(b)) << b;
    h.tap("Two");
    EXPECT_EQ(tries(), 0);

    h.seconds(0.8f);
    EXPECT_TRUE(h.playedClips().empty());
    h.seconds(0.2f);
    EXPECT_EQ(h.playedClips(), std::vector<std::string>{"example"});
    EXPECT_EQ(h.log().count("bzuttons enabled"), 0u);

    h.seconds(1);
    EXPECT_EQ(h.log().count("bzuttons enabled"), 3u);
    for (const char* b : {"One", "Two", "Three"}) EXPECT_TRUE(enabled(b)) << b;
    h.tap("Two");
    EXPECT_EQ(tries(), 1);
}

TEST_F(AnswerButtonsTest, NoDelayEnablesTheButtonsOnTheNextFrame) {
    build(0, 0);
    h.frames(1);
    EXPECT_FALSE(enabled("One"));
    EXPECT_EQ(h.playedClips(), std::vector<std::string>{"example"});
    h.frames(1);
    EXPECT_TRUE(enabled("One"));
    EXPECT_EQ(h.log().count("bzuttons enabled"), 3u);
}

TEST_F(AnswerButtonsTest, AMissingButtonStopsTheLockingThereWithoutHarm) {
    build(0, 0);
    control->numberButtons[1] = nullptr;
    h.frames(3);
    EXPECT_FALSE(enabled("One"));
    EXPECT_TRUE(enabled("Three"));
    EXPECT_TRUE(h.playedClips().empty());
}

TEST_F(FrameTest, DestroyMeRemovesItsObjectHalfASecondAfterItFirstRuns) {
    h.scene(R"({"objects": [{"name": "Cheer", "components": [{"type": "DestroyMe"}],
        "children": [{"name": "Star"}]}]})");
    h.frames(1);
    h.seconds(0.45f);
    EXPECT_NE(h.world().find("Cheer"), nullptr);
    h.seconds(0.1f);
    EXPECT_EQ(h.world().find("Cheer"), nullptr);
    EXPECT_EQ(h.world().find("Star"), nullptr);
}

}  // namespace
}  // namespace pb::test
