// The headless video: letterboxing at the camera's aspect, coordinates, screenshots and the screen-awake setting.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>

#include "platform/core/World.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/ui/Image.h"
#include "tests/platform/sdl/RenderFixtures.h"
#include "tests/support/Harness.h"

namespace pb {
namespace {

using namespace pb::test;

// The tests check the letterbox arithmetic alone, then render worlds without a display and look at
// pixels on both sides of the bars' edges. A render fits the picture to the camera's aspect,
// passes the result on to the engine's screen and the video's viewport, and leaves a frame that
// capture or screenshot can read. Reading therefore comes after render, and with a window also
// before present. Screen coordinates count up from the bottom, pixel rows in a captured frame down
// from the top.
TEST(VideoTest, LetterboxKeepsTheAspectCentred) {
    struct Case {
        int w, h;
        Screen want;
    };
    // With no aspect given, the picture is 1.6 times as wide as high. 1920x1080 gives 1080 * 1.6 =
    // 1728 columns, and the 192 left over are split into 96 a side. At 801x500 one column is left
    // over, and its half rounds down to an offset of 0.
    const Case cases[] = {
        {1280, 800, {1280, 800, {0, 0}}},   {1280, 1000, {1280, 800, {0, 100}}}, {1600, 800, {1280, 800, {160, 0}}},
        {1920, 1080, {1728, 1080, {96, 0}}}, {801, 500, {800, 500, {0, 0}}},       {0, 0, {0, 0, {0, 0}}},
    };
    for (const Case& c : cases) {
        const Screen s = SdlVideo::letterbox(c.w, c.h);
        EXPECT_EQ(s.width, c.want.width) << c.w << "x" << c.h;
        EXPECT_EQ(s.height, c.want.height) << c.w << "x" << c.h;
        EXPECT_EQ(s.offset, c.want.offset) << c.w << "x" << c.h;
    }
}

TEST(VideoTest, LetterboxFollowsTheAspectAskedFor) {
    struct Case {
        int w, h;
        float aspect;
        Screen want;
    };
    // 1280 wide at 16:9 is 720 high, and the 80 rows left over make two bars of 40. Zero,
    // negative, NaN and infinite aspects fall back to the 1.6 default.
    const Case cases[] = {
        {1280, 800, 1.0f, {800, 800, {240, 0}}},     {1280, 800, 2.0f, {1280, 640, {0, 80}}},
        {1000, 1000, 0.5f, {500, 1000, {250, 0}}},   {1280, 800, 16.0f / 9, {1280, 720, {0, 40}}},
        {1280, 1000, 0.0f, {1280, 800, {0, 100}}},   {1280, 1000, -2.0f, {1280, 800, {0, 100}}},
        {1280, 1000, NAN, {1280, 800, {0, 100}}},    {1280, 1000, INFINITY, {1280, 800, {0, 100}}},
    };
    for (const Case& c : cases) {
        const Screen s = SdlVideo::letterbox(c.w, c.h, c.aspect);
        EXPECT_EQ(s.width, c.want.width) << c.w << "x" << c.h << " at " << c.aspect;
        EXPECT_EQ(s.height, c.want.height) << c.w << "x" << c.h << " at " << c.aspect;
        EXPECT_EQ(s.offset, c.want.offset) << c.w << "x" << c.h << " at " << c.aspect;
    }
}

TEST(VideoTest, TheBarsFollowTheCamerasAspect) {
    Harness h;
    SdlVideo video({.headless = true, .width = 1280, .height = 1000});
    Object* canvas = canvasWorld(h.world());
    // Larger than the view at either aspect, so a black pixel is a bar and not a gap in the
    // picture.
    widget(h.world(), canvas, "bg", {}, {4000, 4000})->add<Image>()->color = {1, 0, 0, 1};
    Camera::main(h.world())->aspect = 1.0f;  // a square view: bars at the sides only
    video.render(h.world(), 0);
    EXPECT_EQ(h.engine().screen().width, 1000);
    // A square 1000 high leaves 280 of the 1280 columns, 140 on each side.
    EXPECT_EQ(h.engine().screen().offset, (Vec2{140, 0}));
    EXPECT_EQ(video.viewport().offset, (Vec2{140, 0}));
    const FramePixels f = video.capture();
    // The picture takes columns 140 to 1139, so 139 and 1140 are the bar columns right beside it.
    for (int x : {0, 139, 1140, 1279}) EXPECT_TRUE(near(f.at(x, 500), {0, 0, 0, 1})) << "column " << x;
    for (int x : {140, 640, 1139}) EXPECT_TRUE(near(f.at(x, 500), {1, 0, 0, 1})) << "column " << x;
    for (int y : {0, 999}) EXPECT_TRUE(near(f.at(640, y), {1, 0, 0, 1})) << "row " << y;

    Camera::main(h.world())->aspect = 2.0f;  // changed while running: bars above and below
    video.render(h.world(), 0);
    // 1280 / 2 = 640 rows of picture leave 360, a bar of 180 above and below; row 100 is in the
    // upper one.
    EXPECT_EQ(video.viewport().offset, (Vec2{0, 180}));
    EXPECT_TRUE(near(video.capture().at(640, 100), {0, 0, 0, 1}));
}

TEST(VideoTest, HeadlessCoordinatesAreSurfacePixelsUpsideDown) {
    SdlVideo video({.headless = true, .width = 1280, .height = 1000});
    EXPECT_FALSE(video.windowed());
    EXPECT_EQ(video.windowHeight(), 1000);
    EXPECT_EQ(video.toScreen(0, 0), (Vec2{0, 1000}));
    // The height is turned over, 1000 - 250 = 750, and the bar is not taken off: the result is
    // still relative to the whole output.
    EXPECT_EQ(video.toScreen(100, 250), (Vec2{100, 750}));
    EXPECT_EQ(video.viewport().offset, (Vec2{0, 100}));
}

TEST(VideoTest, AWindowReadsItsFrameBeforePresenting) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);  // no display needed
    Harness h;
    SdlVideo video({.width = 800, .height = 600, .title = "test"});
    ASSERT_TRUE(video.windowed());
    EXPECT_EQ(video.windowHeight(), 600);
    // 800 / 1.6 = 500 rows of picture in 600 leave 50 at each end, which is why row 10 is black
    // below.
    EXPECT_EQ(video.viewport().offset, (Vec2{0, 50}));
    EXPECT_EQ(video.toScreen(10, 20), (Vec2{10, 580}));
    Object* canvas = canvasWorld(h.world());
    widget(h.world(), canvas, "bg", {}, {1920, 1200})->add<Image>()->color = {1, 0, 0, 1};

    video.render(h.world(), 0);
    const FramePixels f = video.capture();
    ASSERT_EQ(f.width, 800);
    EXPECT_TRUE(near(f.at(400, 300), {1, 0, 0, 1})) << show(f.at(400, 300));
    EXPECT_TRUE(near(f.at(400, 10), {0, 0, 0, 1}));
    video.present();
    // SDL doesn't keep the back buffer's contents after a present, so a late capture must give an
    // empty frame and one log line.
    EXPECT_TRUE(video.capture().empty());
    EXPECT_EQ(mentions(h.log(), "between render() and present()"), 1u);
}

// `world` refers into the harness, and members are built in the order written, so `h` has to stay
// above it.
struct TallVideo : ::testing::Test {
    Harness h;
    TempDir dir;
    SdlVideo video{VideoOptions{.headless = true, .width = 1280, .height = 1000}};
    World& world = h.world();

    void SetUp() override {
        Object* canvas = canvasWorld(world);
        // A background over the whole canvas, and a picture far larger than the view.
        auto* bg = widget(world, canvas, "bg", {}, {1920, 1200})->add<Image>();
        bg->color = {1, 1, 1, 1};
        // Half-transparent blue over white comes to (0.5, 0.5, 1). At 4000 square the picture
        // reaches past the view and would colour the bars if drawing weren't clipped.
        auto* big = widget(world, canvas, "big", {0, 0}, {4000, 4000})->add<Image>();
        big->color = {0, 0, 1, 0.5f};
    }
};

TEST_F(TallVideo, BarsStayBlackAndTheWorldSeesTheViewport) {
    video.render(world, 0);
    const FramePixels f = video.capture();
    ASSERT_EQ(f.width, 1280);
    ASSERT_EQ(f.height, 1000);
    const Color inside{0.5f, 0.5f, 1, 1};
    EXPECT_TRUE(near(f.at(640, 500), inside)) << show(f.at(640, 500));
    EXPECT_TRUE(near(f.at(5, 101), inside)) << show(f.at(5, 101));
    EXPECT_TRUE(near(f.at(1275, 898), inside)) << show(f.at(1275, 898));
    // The view takes rows 100 to 899, so 99 and 900 are the first rows outside it.
    for (int y : {0, 50, 99, 900, 950, 999}) EXPECT_TRUE(near(f.at(640, y), {0, 0, 0, 1})) << "row " << y;
    // Pointer mapping and the canvas scale go by what is drawn.
    EXPECT_EQ(h.engine().screen().offset, (Vec2{0, 100}));
    EXPECT_EQ(h.engine().screen().height, 800);
}

TEST_F(TallVideo, ScreenshotIsAReadablePngOfTheWholeOutput) {
    // Nothing has been rendered yet, so the screenshot must fail and say so in the log.
    EXPECT_FALSE(video.screenshot(dir.path() / "early.png"));
    EXPECT_TRUE(mentions(h.log(), "no frame") > 0);

    video.render(world, 0);
    video.present();  // headless: nothing to show, and the frame stays readable
    // The test doesn't make the "shots" directory; the screenshot has to succeed all the same.
    const auto file = dir.path() / "shots" / "page.png";
    ASSERT_TRUE(video.screenshot(file));
    SDL_Surface* png = IMG_Load(file.string().c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 1280);
    EXPECT_EQ(png->h, 1000);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* px = static_cast<const uint8_t*>(rgba->pixels);
    // Row 10, column 640, at four bytes a pixel: inside the upper bar. The next pointer is to the
    // middle of the picture.
    const uint8_t* bar = px + 10 * rgba->pitch + 640 * 4;
    const uint8_t* mid = px + 500 * rgba->pitch + 640 * 4;
    EXPECT_EQ((std::array{bar[0], bar[1], bar[2]}), (std::array<uint8_t, 3>{0, 0, 0}));
    // Red is half of 255, about 128, with 3 allowed for rounding in the blend.
    EXPECT_NEAR(mid[0], 128, 3);
    EXPECT_NEAR(mid[2], 255, 3);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);

    // page.png is a regular file by now, so no directory can be made at its path.
    EXPECT_FALSE(video.screenshot(file / "inside-a-file.png"));
}

TEST_F(TallVideo, KeepsAwakeWhenTheGameAsks) {
    EXPECT_FALSE(video.keepingAwake());
    h.engine().display().keepAwake = true;
    // The game's wish is taken up by render, so each change needs a frame before it shows.
    video.render(world, 0);
    EXPECT_TRUE(video.keepingAwake());
    h.engine().display().keepAwake = false;
    video.render(world, 0);
    EXPECT_FALSE(video.keepingAwake());
    // A direct request holds until the game changes its mind.
    video.keepAwake(true);
    // The game's setting is still false from before. A render that applied it every frame, and not
    // only on a change, would undo the request here.
    video.render(world, 0);
    EXPECT_TRUE(video.keepingAwake());
}

}  // namespace
}  // namespace pb
