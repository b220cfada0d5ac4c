/*
 * Runs the demo content through the real engine in two ways. The first test plays the scenario
 * file headless through the frame loop, then checks the star's place, the screenshot file and the
 * pixels of the final frame. The second loads the scene itself and drags the star by hand,
 * following its placed flag and position from drop to drop.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <unordered_set>

#include "app/FrameLoop.h"
#include "app/FrontEnd.h"
#include "app/ScenarioParser.h"
#include "app/ScenarioRunner.h"
#include "app/demo/DemoDraggable.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/ui/Camera.h"
#include "tests/support/Harness.h"

namespace pb {
namespace {

const std::filesystem::path kDemo = std::filesystem::path(PB_TEST_DATA) / "demo";

test::HarnessOptions demoContent() {
    test::HarnessOptions o;
    o.contentRoots = {kDemo};
    return o;
}

// The object's widget rect in the picture's pixels (rows from the top).
struct PixelRect {
    int x0, y0, x1, y1;
};
// Screen rows count from the bottom and picture rows from the top, so the upper edge becomes y0:
// at height 800, a top edge at 700 gives y0 = 100. The world must have a main camera.
PixelRect pixelRect(World& world, const Object& o, int height) {
    const Rect r = o.worldRect();
    Camera* cam = Camera::main(world);
    const Vec2 lo = cam->worldToScreen(Vec3(r.min, 0));
    const Vec2 hi = cam->worldToScreen(Vec3(r.max(), 0));
    return {int(lo.x), height - int(hi.y), int(hi.x), height - int(lo.y)};
}

bool near(Color a, Color b) {
    // One and a half steps of an 8-bit channel: a value off by one through rounding still matches,
    // a value off by two does not.
    const float e = 1.5f / 255;
    return std::abs(a.r - b.r) <= e && std::abs(a.g - b.g) <= e && std::abs(a.b - b.b) <= e;
}

TEST(DemoScenario, PassesHeadlessAndDrawsPictureAndText) {
    test::Harness h(demoContent());
    ParsedScenario parsed = readScenarioFile(kDemo / "demo.scenario");
    ASSERT_TRUE(parsed.ok()) << parsed.errors[0];
    SdlVideo video(VideoOptions{.headless = true});
    test::TempDir shots;
    ScenarioRunner runner(h.engine(), std::move(parsed.scenario), h.log(), shots.path(),
                          screenshooter(h.engine(), video, false));
    HeadlessFrontEnd frontEnd;
    LoopOptions lo;
    lo.scenario = &runner;
    lo.endWithScenario = true;
    // Bounds the run at 1800 frames. The later check that fewer were used shows that the scenario
    // ended the loop, not this limit.
    lo.maxFrames = 30 * 60;
    const LoopResult result = runFrames(h.engine(), video, frontEnd, lo);
    ASSERT_TRUE(result.started);
    ASSERT_TRUE(runner.passed()) << runner.failure().value_or("");
    EXPECT_LT(result.frames, lo.maxFrames);

    // The snapped star sits on the slot's centre.
    const Vec2 star = h.get("Star").worldRect().center(), slot = h.get("Slot").worldRect().center();
    EXPECT_NEAR(star.x, slot.x, 1e-3);
    EXPECT_NEAR(star.y, slot.y, 1e-3);

    // An ASSERT, because the first element is read just below.
    ASSERT_EQ(runner.screenshots().size(), 1u);
    const auto file = shots.path() / "demo.png";
    EXPECT_EQ(runner.screenshots()[0], file);
    std::ifstream png(file, std::ios::binary);
    // Zeroed first, so a missing or too short file fails the comparison instead of reading
    // leftover bytes. The letters PNG are bytes 1 to 3 of the signature.
    char signature[8] = {};
    png.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");

    // The screenshot is the last frame drawn: nothing ran after it.
    const FramePixels pixels = video.capture();
    ASSERT_EQ(pixels.width, 1280);
    ASSERT_EQ(pixels.height, 800);
    std::unordered_set<uint32_t> colours;
    // Four bytes per pixel; red, green and blue are packed into one number and alpha is left out.
    for (size_t i = 0; i + 3 < pixels.rgba.size(); i += 4)
        colours.insert(uint32_t(pixels.rgba[i]) << 16 | uint32_t(pixels.rgba[i + 1]) << 8 | pixels.rgba[i + 2]);
    EXPECT_GT(colours.size(), 500u) << "a picture, gradients and anti-aliased text make many colours";

    // The greeting's colour (#1d3557) fills glyphs inside its label, and nothing else is that colour.
    const Color ink{0x1d / 255.0f, 0x35 / 255.0f, 0x57 / 255.0f, 1};
    const PixelRect label = pixelRect(h.world(), h.get("Greeting"), pixels.height);
    int inside = 0, outside = 0;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) {
            if (!near(pixels.at(x, y), ink)) continue;
            const bool in = x >= label.x0 && x <= label.x1 && y >= label.y0 && y <= label.y1;
            (in ? inside : outside)++;
        }
    EXPECT_GT(inside, 1000);
    EXPECT_EQ(outside, 0);
}

TEST(DemoScenario, ADraggedItemLeftOffItsSlotGoesHome) {
    test::Harness h(demoContent());
    // No scenario runs in this test, so the scene is loaded directly.
    ASSERT_TRUE(h.engine().scenes().loadScene(0));
    h.frames(1);
    const Vec2 home = h.get("Star").anchoredPosition();
    h.drag("Star", "CounterButton");
    // Compared exactly: the star must return to the very position it had, not just near it.
    EXPECT_EQ(h.get("Star").anchoredPosition(), home);
    EXPECT_FALSE(h.get("Star").get<DemoDraggable>()->placed);
    EXPECT_FALSE(h.log().contains("Star snapped onto Slot"));
    // Dropped on the slot it stays there, and later drags still reach it.
    h.drag("Star", "Slot");
    EXPECT_TRUE(h.get("Star").get<DemoDraggable>()->placed);
    EXPECT_NE(h.get("Star").anchoredPosition(), home);
    // The drag now starts on the slot, so a miss brings the star back there, yet placed turns
    // false.
    h.drag("Star", "Meadow");
    EXPECT_FALSE(h.get("Star").get<DemoDraggable>()->placed);
    const Vec2 star = h.get("Star").anchoredPosition(), slot = h.get("Slot").anchoredPosition();
    EXPECT_NEAR(star.x, slot.x, 1e-3) << "home is where the drag began";
    EXPECT_NEAR(star.y, slot.y, 1e-3);
}

}  // namespace
}  // namespace pb
