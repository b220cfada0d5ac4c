// --stats: the arguments of the measured runs, the figures read back from them, and the whole
// thing run as a user runs it, the book and the bare window as separate processes in turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "app/FrameLoop.h"
#include "app/StatsRuns.h"
#include "platform/sdl/StartupProbe.h"
#include "tests/support/Harness.h"

namespace pb {
namespace {

ProgramOptions given(std::vector<std::string> args, bool headless, int frames = 0) {
    ProgramOptions o;
    o.arguments = std::move(args);
    o.headless = headless;
    o.frames = frames;
    return o;
}

TEST(StatsRuns, AMeasuredRunHasTheGivenArgumentsWithoutTheCount) {
    using Args = std::vector<std::string>;
    struct Case {
        ProgramOptions o;
        Args run;
    };
    const Case cases[] = {
        {given({"--headless", "--stats", "5", "--seed", "3"}, true), {"--headless", "--seed", "3", "--stats-run"}},
        {given({"--stats=7", "--headless"}, true), {"--headless", "--stats-run"}},
        {given({"--stats", "--headless"}, true), {"--headless", "--stats-run"}},
        // A window stays open until closed: a measured run ends after three seconds.
        {given({"--stats", "10"}, false), {"--stats-run", "--frames", "90"}},
        {given({"--frames", "40", "--stats", "2"}, false, 40), {"--frames", "40", "--stats-run"}},
    };
    for (const Case& c : cases) EXPECT_EQ(measuredRunArguments(c.o), c.run);
    EXPECT_EQ(bareWindowArguments(given({}, true)), (Args{"--size", "1280x800", "--headless"}));
}

TEST(StatsRuns, MedianAndRange) {
    const Spread odd = spreadOf({3, 1, 2});
    EXPECT_EQ(odd.median, 2);
    EXPECT_EQ(odd.low, 1);
    EXPECT_EQ(odd.high, 3);
    EXPECT_EQ(spreadOf({4, 1, 2, 10}).median, 3);
    EXPECT_EQ(spreadOf({7}).median, 7);
}

TEST(StatsRuns, ReadsTheMillisecondsOfAFigureLine) {
    const std::string first = std::string(kFirstFrameLine) + "163.25 ms after the process started";
    EXPECT_EQ(figureOn(first, kFirstFrameLine), 163.25);
    EXPECT_EQ(figureOn(first, kBareWindowLine), std::nullopt);
    EXPECT_EQ(figureOn(std::string(kFirstFrameLine) + "soon", kFirstFrameLine), std::nullopt);
}

TEST(StatsRuns, TheFirstPresentIsNotedBeforeWhatFollowsIt) {
    test::HarnessOptions ho;
    ho.contentRoots = {std::filesystem::path(PB_TEST_DATA) / "demo"};
    test::Harness h(ho);
    SdlVideo video({.headless = true});
    HeadlessFrontEnd frontEnd;
    RunStats stats;
    bool presentedFirst = false;
    LoopOptions lo;
    lo.maxFrames = 3;
    lo.stats = &stats;
    // Opening the sound device comes here; it is no part of the first frame.
    lo.firstPresented = [&] { presentedFirst = stats.presented(); };
    ASSERT_TRUE(runFrames(h.engine(), video, frontEnd, lo).started);
    EXPECT_TRUE(presentedFirst);
    EXPECT_GT(stats.startSeconds(), 0);
}

// `line` is the program's arguments, or with `bare` false a whole shell command.
// A frame over budget says what it was doing and where its time went: the renderer's figures
// are totals since the start, so the frame's share is what changed since the frame before.
TEST(StatsRuns, AFrameOverBudgetSaysWhereItsTimeWent) {
    RunStats stats;
    RenderStats render;
    render.picturesDecodedAsDrawn = 3;
    render.pictureDecodeSeconds = 0.010;
    render.pictureUploads = 5;
    render.pictureUploadSeconds = 0.004;
    render.textRasterisations = 7;
    render.textSeconds = 0.002;
    stats.firstPresented();
    stats.frame(0.033, 0.030, 0.001, render);  // the first frame is no part of it
    stats.frame(0.066, 0.005, 0.001, render, [] { return std::string("quiet"); });
    render.picturesDecodedAsDrawn += 2;
    render.pictureDecodeSeconds += 0.008;
    render.pictureUploads += 1;
    render.pictureUploadSeconds += 0.003;
    render.textRasterisations += 4;
    render.textSeconds += 0.001;
    stats.frame(0.100, 0.020, 0.006, render, [] { return std::string("scene Menu, a.scenario:3 \"tap X\""); });
    const auto lines = stats.lines();
    const auto over = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l.starts_with("stats: frames after the first over"); });
    ASSERT_NE(over, lines.end());
    EXPECT_EQ(*over,
              "stats: frames after the first over 16 ms of work: 1: 20.0 ms at 0.10 s (scene Menu, a.scenario:3 "
              "\"tap X\"; input and engine 6.0 ms, drawing 14.0 ms: 2 pictures decoded as drawn 8.0 ms, 1 textures made "
              "3.0 ms, 4 texts 1.0 ms)");
}

std::string runProgram(const std::string& line, bool bare = true) {
    return test::commandOutput(bare ? std::string(PB_PICTUREBOOK) + " " + line : line);
}

TEST(StatsRuns, PairsOfSeparateRunsGiveTheMedianAndRange) {
    const std::string demo = (std::filesystem::path(PB_TEST_DATA) / "demo").string();
    const std::string out = runProgram("--headless --content " + demo + " --frames 40 --stats 2");
    const std::string ms = R"([0-9]+\.[0-9]{2} ms)";
    for (const std::string& pattern :
         {"stats: pair 1 of 2: book " + ms + ", bare window " + ms + ", ratio [0-9.]+\n",
          "stats: pair 2 of 2: book " + ms + ", bare window " + ms + ", ratio [0-9.]+\n",
          "stats:   book +" + ms + " median, [0-9.]+ to [0-9.]+\n",
          "stats:   bare window +" + ms + " median, [0-9.]+ to [0-9.]+ \\(no video driver: offscreen surface, "
                                        "renderer software\\)\n",
          std::string(R"(stats:   ratio +[0-9.]+ median, [0-9.]+ to [0-9.]+ \(goal <= 1.25\))"),
          // Where the time went, the book's steps and then the bare window's.
          std::string(R"(stats: start-up steps, each ending at ms after the process started: main [0-9.]+, .*)"
                      R"(scene [0-9.]+, .*drawn [0-9.]+, presented [0-9.]+\n)"
                      R"(stats: the bare window's steps, each ending at ms after the process started: main [0-9.]+, )"
                      R"(presented [0-9.]+\n)"),
          std::string("stats: steady frame CPU time"), std::string("stats: peak memory")})
        EXPECT_TRUE(std::regex_search(out, std::regex(pattern))) << pattern << "\nin:\n" << out;
}

// In a window the engine starts and runs its first frame while the window is made; that frame
// is the one drawn first, and content that cannot start still says why.
TEST(StatsRuns, AWindowDrawsTheFirstFrameTheEngineRanAhead) {
    const std::string demo = (std::filesystem::path(PB_TEST_DATA) / "demo").string();
    test::TempDir data, empty;
    const std::string window = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ";
    const std::string out = runProgram(window + PB_PICTUREBOOK + " --content " + demo + " --frames 5 --stats-run " +
                                       "--data-dir " + data.path().string(), false);
    EXPECT_TRUE(std::regex_search(
        out, std::regex(R"(start-up steps, .*video [0-9.]+, .*first frame ahead [0-9.]+, .*presented [0-9.]+\n)")))
        << out;
    // The engine's part of the first frame ran once, before the drawing.
    EXPECT_TRUE(std::regex_search(out, std::regex(R"(first frame ahead [0-9.]+, (.* )?first frame [0-9.]+, .*drawn)")))
        << out;
    const std::string broken = runProgram(window + PB_PICTUREBOOK + " --content " + empty.path().string() +
                                              " --frames 5 --data-dir " + data.path().string() + " 2>&1; echo exit $?",
                                          false);
    EXPECT_NE(broken.find("has no scene at build index 0 that loads"), std::string::npos) << broken;
    EXPECT_NE(broken.find("exit 1"), std::string::npos) << broken;
}

}  // namespace
}  // namespace pb
