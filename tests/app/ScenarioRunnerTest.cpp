/*
 * Plays parsed scenarios against a small scene in a real engine and checks what they did to it.
 * The driver calls beforeFrame, which carries out the lines that are due and says whether a frame
 * is wanted, then runs that frame and asks again. Taps, typing and waits take frames, while
 * expectations and screenshots are dealt with between them. The first line that fails ends the
 * run, and failure() then gives its place and reason. Screenshots go to a callback of the fixture,
 * so no picture is written.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/ScenarioParser.h"
#include "app/ScenarioRunner.h"
#include "app/demo/DemoCounter.h"
#include "platform/ui/InputField.h"
#include "tests/support/Harness.h"

namespace pb {
namespace {

// A button that counts into a label, and an input field.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
    {"id": "button", "name": "Button", "rect": {"anchoredPosition": [-400, 0], "sizeDelta": [300, 120]},
     "components": [{"type": "Image"}, {"type": "Button", "fields": {
       "onClick": [{"object": {"ref": "counter"}, "component": "DemoCounter", "handler": "Increment"}]}}],
     "children": [{"name": "Caption", "rect": {"sizeDelta": [300, 120]},
                   "components": [{"type": "TextLabel", "fields": {"text": "Tap me", "raycastTarget": false}}]}]},
    {"id": "counter", "name": "Counter", "rect": {"anchoredPosition": [0, 300], "sizeDelta": [400, 100]},
     "components": [{"type": "TextLabel", "fields": {"raycastTarget": false}},
                    {"type": "DemoCounter", "fields": {"label": {"ref": "counter"}}}]},
    {"id": "field", "name": "NameField", "rect": {"anchoredPosition": [400, 0], "sizeDelta": [500, 100]},
     "components": [{"type": "Image"}, {"type": "InputField", "fields": {"textComponent": {"ref": "shown"}}}],
     "children": [{"id": "shown", "name": "Shown", "rect": {"sizeDelta": [500, 100]},
                   "components": [{"type": "TextLabel", "fields": {"raycastTarget": false}}]}]}
  ]}
]})";

// gtest builds a new fixture for each test, so the scene, the counter and the list of screenshots
// start fresh; cases looped over inside one test share them.
struct ScenarioRunnerTest : ::testing::Test {
    test::Harness h;
    std::vector<std::filesystem::path> shotsAsked;
    // What the screenshot callback answers; false plays a picture that could not be written.
    bool shotsWork = true;

    void SetUp() override { h.scene(kScene); }

    // A parse error is recorded with EXPECT because ASSERT returns without a value and cannot be
    // used in a function that returns one. The callback holds this, so a runner must not outlive
    // the fixture.
    std::unique_ptr<ScenarioRunner> runner(std::string_view text) {
        ParsedScenario p = parseScenario(text, "f.scenario");
        EXPECT_TRUE(p.ok()) << (p.errors.empty() ? "" : p.errors[0]);
        return std::make_unique<ScenarioRunner>(h.engine(), std::move(p.scenario), h.log(), h.dataDir() / "shots",
                                                [this](const std::filesystem::path& f) {
                                                    shotsAsked.push_back(f);
                                                    return shotsWork;
                                                });
    }
    // Frames the scenario took, run as the front ends do.
    int play(ScenarioRunner& r) {
        int frames = 0;
        // The last call returns false without asking for a frame, so the count covers just the
        // frames that were run.
        while (r.beforeFrame()) {
            h.engine().frame();
            ++frames;
        }
        return frames;
    }
    int counter() { return h.get("Counter").get<DemoCounter>()->count; }
};

TEST_F(ScenarioRunnerTest, PlaysThroughTheInputPath) {
    auto r = runner(R"(
wait 0.5
tap Button
tap Button
expect text Counter "Taps: 2"
expect text Button "Tap me"
expect field Counter DemoCounter.count 2.00001
expect field Counter DemoCounter.prefix Taps:
type NameField Ünő Ñandú ¡
expect field NameField InputField.text "Ünő Ñandú ¡"
expect text NameField "Ünő Ñandú ¡"
expect active NameField
expect hidden Nobody
screenshot sub/two.png
)");
    const uint64_t before = h.engine().frameCount();
    const int frames = play(*r);
    EXPECT_TRUE(r->passed()) << r->failure().value_or("");
    EXPECT_EQ(counter(), 2);
    // 15 frames of waiting, 2 per tap, 3 for typing (the tap, then the text).
    EXPECT_EQ(frames, 15 + 2 + 2 + 3);
    // The engine's own count agrees, so the runner runs no frames by itself.
    EXPECT_EQ(h.engine().frameCount() - before, uint64_t(frames));
    ASSERT_EQ(shotsAsked.size(), 1u);
    EXPECT_EQ(shotsAsked[0], h.dataDir() / "shots" / "sub" / "two.png");
    // The callback writes nothing, so the folder for the picture was made by the runner.
    EXPECT_TRUE(std::filesystem::is_directory(h.dataDir() / "shots" / "sub"));
    EXPECT_EQ(r->screenshots(), shotsAsked);
    EXPECT_FALSE(r->beforeFrame()) << "a finished scenario stays finished";
}

TEST_F(ScenarioRunnerTest, ReportsTheFirstFailureWithItsLine) {
    const struct {
        const char* scenario;
        const char* failure;
    } cases[] = {
        {"tap Nobody", "f.scenario:1: tap: no active object named \"Nobody\""},
        {"drag Button onto Nowhere", "f.scenario:1: drag: no active object named \"Nowhere\""},
        {"type Ghost hello", "f.scenario:1: type: no active object named \"Ghost\""},
        {"# c\nexpect text Counter \"Taps: 5\"",
         "f.scenario:2: expected text \"Taps: 5\" on \"Counter\" but saw \"Taps: 0\""},
        {"expect text Ghost \"x\"",
         "f.scenario:1: expected text \"x\" on \"Ghost\" but saw no active object of that name"},
        {"expect text Canvas \"x\"", "f.scenario:1: expected text \"x\" on \"Canvas\" but saw \"Tap me\""},
        {"expect active Ghost", "f.scenario:1: expected \"Ghost\" active but saw no active object of that name"},
        {"expect hidden Counter", "f.scenario:1: expected no active object named \"Counter\" but saw one"},
        {"expect field Counter DemoCounter.count 3",
         "f.scenario:1: expected DemoCounter.count = 3 on \"Counter\" but saw 0"},
        {"expect field Button DemoCounter.count 0",
         "f.scenario:1: expected DemoCounter.count = 0 on \"Button\" but saw no DemoCounter on it"},
        {"expect log \"never written\"", "f.scenario:1: expected the log line \"never written\" but saw no log lines"},
        {"type Counter abc",
         "f.scenario:1: expected the tap to focus the input field \"Counter\" but saw no field focused"},
        {"wait frames 1\nexpect active Ghost\ntap Button",
         "f.scenario:2: expected \"Ghost\" active but saw no active object of that name"},
        // Control bytes of the scenario never reach the terminal as they are.
        {"tap \"Gh\x1b[2Jost\"", "f.scenario:1: tap: no active object named \"Gh\\x1b[2Jost\""},
    };
    for (const auto& c : cases) {
        // The cases share one log, and the expect log case relies on finding it empty.
        h.log().clear();
        auto r = runner(c.scenario);
        play(*r);
        EXPECT_TRUE(r->finished()) << c.scenario;
        EXPECT_FALSE(r->passed()) << c.scenario;
        EXPECT_EQ(r->failure().value_or("(passed)"), c.failure) << c.scenario;
        // The counter carries over from case to case, so a single press that got through would
        // show up in the later ones as well.
        EXPECT_EQ(counter(), 0) << "nothing after the failed line runs: " << c.scenario;
    }
}

// The lines are logged before the runners are made, so expect log searches what is already there
// and not just new lines.
TEST_F(ScenarioRunnerTest, FindsLogLinesAndFailsUnwritableScreenshots) {
    log::info("first");
    log::info("second line");
    auto found = runner("expect log \"first\"\nexpect log \"second line\"");
    play(*found);
    EXPECT_TRUE(found->passed()) << found->failure().value_or("");

    auto missing = runner("expect log \"third\"");
    play(*missing);
    EXPECT_EQ(missing->failure().value_or(""),
              "f.scenario:1: expected the log line \"third\" but saw no such line (the last was \"second line\")");

    // The callback reads this member when it is called, so setting it here is enough for the next
    // runner to see a failed write.
    shotsWork = false;
    auto shot = runner("screenshot a.png\ntap Button");
    play(*shot);
    EXPECT_EQ(shot->failure().value_or(""),
              "f.scenario:1: could not write the screenshot " + (h.dataDir() / "shots" / "a.png").string());
    EXPECT_EQ(counter(), 0);
}

// The first wait is followed by a tap, so nothing is warmed in it; an expectation between a wait
// and its screenshot does not prevent warming.
TEST_F(ScenarioRunnerTest, WarmsPicturesOnlyInTheWaitBeforeAScreenshot) {
    ParsedScenario p = parseScenario(
        "wait 1\ntap Button\nwait 0.5\nexpect text Counter \"Taps: 1\"\nscreenshot a.png\nwait 1\nscreenshot b.png",
        "f.scenario");
    ASSERT_TRUE(p.ok());
    int frames = 0;
    // Holds the number of finished frames at each call. The wait of 15 frames starts at 32 and
    // ends at 47, so 40 is warmed and 48 would be too late. The last wait starts at 47 and ends at
    // 77, which gives 47, 55, 63 and 71.
    std::vector<int> warmedAt;
    ScenarioRunner r(
        h.engine(), std::move(p.scenario), h.log(), h.dataDir() / "shots",
        [&](const std::filesystem::path& f) {
            shotsAsked.push_back(f);
            return true;
        },
        [&] { warmedAt.push_back(frames); });
    while (r.beforeFrame()) {
        h.engine().frame();
        ++frames;
        // Unlike play(), this loop also tells the runner that a frame has been drawn.
        r.afterFrame();
    }
    EXPECT_TRUE(r.passed()) << r.failure().value_or("");
    // 30 frames, a tap of two, then 15 frames warmed every 8th; the second wait is warmed too.
    EXPECT_EQ(warmedAt, (std::vector<int>{32, 40, 47, 55, 63, 71}));
}

TEST_F(ScenarioRunnerTest, StoppedEarlyNamesTheLineCutShort) {
    auto r = runner("tap Button\nwait frames 100\ntap Button");
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(r->beforeFrame());
        h.engine().frame();
    }
    r->stop("the run ended after 5 frames");
    EXPECT_FALSE(r->passed());
    EXPECT_EQ(r->failure().value_or(""),
              "f.scenario:2: the run ended after 5 frames before this line was done: wait frames 100");
    EXPECT_FALSE(r->beforeFrame());
    EXPECT_EQ(counter(), 1);

    // Stopping after the last line has had its frame is no failure.
    auto done = runner("tap Button");
    // A tap takes two frames. Both have run when stop is called, although beforeFrame has not yet
    // had the chance to return false.
    ASSERT_TRUE(done->beforeFrame());
    h.engine().frame();
    ASSERT_TRUE(done->beforeFrame());
    h.engine().frame();
    done->stop("the run ended after 2 frames");
    EXPECT_TRUE(done->passed());
}

TEST_F(ScenarioRunnerTest, PlaysRepeatsAndNamesTheRoundAndFileOfAFailure) {
    auto r = runner("repeat 3 { tap Button; wait frames 1 }\nexpect field Counter DemoCounter.count 3");
    EXPECT_EQ(play(*r), 3 * (2 + 1));
    EXPECT_TRUE(r->passed()) << r->failure().value_or("");

    // The count is still 3 from the scenario above. Round 1 raises it to 4 and passes, round 2
    // raises it to 5 and fails.
    auto fails = runner("repeat 5 {\n  tap Button\n  expect field Counter DemoCounter.count 4\n}");
    play(*fails);
    EXPECT_EQ(fails->failure().value_or(""),
              "f.scenario:3: expected DemoCounter.count = 4 on \"Counter\" but saw 5 (round 2 of 5)");

    test::TempDir dir;
    std::ofstream(dir.path() / "route.scenario") << "tap Button\nwait frames 100\n";
    std::ofstream(dir.path() / "main.scenario") << "include route.scenario\n";
    ParsedScenario p = readScenarioFile(dir.path() / "main.scenario");
    ASSERT_TRUE(p.ok());
    // This scenario takes no screenshot, so it can do without a callback.
    ScenarioRunner cut(h.engine(), std::move(p.scenario), h.log(), h.dataDir(), nullptr);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(cut.beforeFrame());
        h.engine().frame();
    }
    cut.stop("the run ended");
    // The failure names the included file and its own line first; the line that included it
    // follows in brackets after the command.
    EXPECT_EQ(cut.failure().value_or(""), (dir.path() / "route.scenario").string() +
                                              ":2: the run ended before this line was done: wait frames 100 " +
                                              "(included from " + (dir.path() / "main.scenario").string() + ":1)");
}

TEST_F(ScenarioRunnerTest, PressesOnlyWhatAPersonCouldPress) {
    // A sheet over the button and the field, added after them so that it draws on top.
    h.scene(
        R"({"objects": [{"name": "Sheet", "rect": {"sizeDelta": [1920, 400]}, "components": [{"type": "Image"}]}]})");
    h.frames(1);
    const struct {
        const char* scenario;
        const char* failure;
    } cases[] = {
        {"tap Button", "f.scenario:1: cannot tap \"Button\": covered by \"Sheet\""},
        {"drag Button onto Counter", "f.scenario:1: cannot drag \"Button\": covered by \"Sheet\""},
        {"type NameField Anna", "f.scenario:1: cannot type into \"NameField\": covered by \"Sheet\""},
    };
    for (const auto& c : cases) {
        auto r = runner(c.scenario);
        // Zero frames shows that the refusal comes before any input is sent, so the sheet does not
        // receive a press either.
        EXPECT_EQ(play(*r), 0) << c.scenario;
        EXPECT_EQ(r->failure().value_or("(passed)"), c.failure);
    }
    EXPECT_EQ(counter(), 0);
}

}  // namespace
}  // namespace pb
