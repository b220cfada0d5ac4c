// Drawing a world headless: what lands where on screen for each kind of drawable, in which
// order, and what is skipped; that steady frames rasterise nothing; that a missing picture is
// reported once.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <set>

#include <fmt/format.h>

#include "platform/core/World.h"
#include "platform/sdl/Painter.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/sdl/WorldRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/LineWidget.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WidgetGroup.h"
#include "tests/platform/sdl/RenderFixtures.h"
#include "tests/support/Harness.h"

namespace pb {
namespace {

using namespace pb::test;

// Builds small worlds of widgets and sprites, renders them without a display, and checks the
// captured frame by sampling points or counting lit pixels in a rectangle. The RenderTest fixture
// owns the harness, the video and the canvas, and its helpers turn canvas positions into screen
// positions so that tests can state both layout and expectation in canvas units. Counters from the
// video's stats and the captured log show what a frame cost and reported, which pixels alone
// cannot. The Painter tests leave the world out and draw straight to a renderer, two of them
// comparing the result with what SDL's own calls produce.
constexpr Color kBlack{0, 0, 0, 1}, kWhite{1, 1, 1, 1}, kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

// Members are initialised in the order declared, and that order matters: world refers into the
// harness, and canvas is created in world.
struct RenderTest : ::testing::Test {
    Harness h;
    TempDir dir;
    SdlVideo video{VideoOptions{.headless = true}};
    World& world = h.world();
    Object* canvas = canvasWorld(world);

    Image* image(Object* parent, const std::string& name, Vec2 pos, Vec2 size, Color c) {
        auto* img = widget(world, parent, name, pos, size)->add<Image>();
        img->color = c;
        return img;
    }
    TextLabel* label(const std::string& name, Vec2 pos, Vec2 size, std::string text, TextAlign align) {
        auto* t = widget(world, canvas, name, pos, size)->add<TextLabel>();
        t->text = std::move(text);
        t->fontSize = 60;
        t->color = kWhite;
        t->alignment = align;
        return t;
    }
    // Each call renders one more frame, so it also advances the counters in the video's stats. The
    // time is in seconds and is whatever the test says; nothing waits for a real clock.
    FramePixels frame(double time = 0) {
        video.render(world, time);
        return video.capture();
    }
    // A canvas of 1200 units spans 10 world units, with its origin in the middle and y upwards.
    // The point (-600, 300) becomes (-5, 2.5) in the world before the camera places it on screen.
    Vec2 at(Vec2 canvasPoint) { return screenOfPoint(world, video.viewport(), {canvasPoint * (10.0f / 1200), 0}); }
    // Bright pixels inside a canvas-unit rectangle (corners lo, hi).
    int brightIn(const FramePixels& f, Vec2 lo, Vec2 hi) {
        // Only the red channel is tested, so white, red and yellow count while pure green or blue
        // does not. The upper bounds are exclusive, which lets neighbouring rectangles share an
        // edge without counting a pixel twice; half a pixel is added to sample at pixel centres.
        const Vec2 a = at(lo), b = at(hi);
        int n = 0;
        for (int y = int(a.y); y < int(b.y); ++y)
            for (int x = int(a.x); x < int(b.x); ++x)
                if (pixelAt(f, {x + 0.5f, y + 0.5f}).r > 0.5f) ++n;
        return n;
    }
};

// Uses EXPECT so that one wrong point does not hide the others. The tolerance of 0.03 is about 7
// steps of 255 per channel, and near() leaves alpha out of the comparison.
void expectPixels(const FramePixels& f, const std::vector<std::tuple<const char*, Vec2, Color>>& cases) {
    for (const auto& [what, screen, want] : cases) {
        const Color got = pixelAt(f, screen);
        EXPECT_TRUE(near(got, want, 0.03f)) << what << ": " << show(got) << " where " << show(want) << " was expected";
    }
}

TEST_F(RenderTest, ImagesInHierarchyOrderWithGroupsAndSkips) {
    image(canvas, "red", {-600, 300}, {200, 200}, kRed);
    Object* group = widget(world, canvas, "group", {-200, 300}, {200, 200});
    // Half opacity over the black background turns the blue child into (0, 0, 0.5).
    group->add<WidgetGroup>()->alpha = 0.5f;
    // The position is relative to the group, so an empty one puts this image at the group's own
    // centre, (-200, 300).
    image(group, "faded", {}, {200, 200}, kBlue);
    image(canvas, "hidden", {200, 300}, {200, 200}, kGreen)->object().setActive(false);
    image(canvas, "off", {600, 300}, {200, 200}, kGreen)->setEnabled(false);
    image(canvas, "clear", {600, 0}, {200, 200}, {1, 1, 1, 0});
    // The parent reaches 150 units from its centre and the child 50, so a sample 120 units to the
    // side sees the parent alone.
    Image* parent = image(canvas, "parent", {0, -300}, {300, 300}, kWhite);
    image(&parent->object(), "child", {}, {100, 100}, kGreen);
    // These two overlap: the first covers x from -600 to -400, the second from -550 to -350. The
    // sample at -570 lies only in the first, while -430 lies only in the second; both would still
    // be right if the images were drawn in the other order.
    image(canvas, "first", {-500, -300}, {200, 200}, kRed);
    image(canvas, "second", {-450, -300}, {200, 200}, kBlue);

    const FramePixels f = frame();
    expectPixels(f, {
                        {"coloured image", at({-600, 300}), kRed},
                        {"group opacity", at({-200, 300}), {0, 0, 0.5f, 1}},
                        {"inactive object", at({200, 300}), kBlack},
                        {"disabled component", at({600, 300}), kBlack},
                        {"transparent colour", at({600, 0}), kBlack},
                        {"child over parent", at({0, -300}), kGreen},
                        {"parent around child", at({120, -300}), kWhite},
                        {"earlier sibling", at({-570, -300}), kRed},
                        {"later sibling over it", at({-430, -300}), kBlue},
                        {"empty canvas", at({0, 0}), kBlack},
                    });
}

TEST_F(RenderTest, SpritesAndPictures) {
    auto green = picture(writePng(dir.path(), "green.png", 8, 8, {0, 255, 0, 255}));
    auto red = picture(writeSvg(dir.path(), "wide.svg", 100, 50, "#ff0000"));

    Object* s = world.create("sprite");
    // Sprites are placed in world units, not canvas units. With size 2 this one covers x from 2 to
    // 4, so the sample at 4.2 is just outside.
    s->setPosition({3, -2, 0});
    auto* sprite = s->add<SpriteRenderer>();
    sprite->picture = green;
    sprite->size = {2, 2};
    Object* faint = world.create("faint");
    faint->setPosition({-3, -2, 0});
    auto* faintSprite = faint->add<SpriteRenderer>();
    faintSprite->picture = green;
    faintSprite->setColor(SpriteRenderer::kTint, {1, 1, 1, 0.5f});
    Image* img = image(canvas, "svg", {0, 300}, {200, 200}, kWhite);
    img->picture = red;
    // A 100 x 50 picture fitted into 200 x 200 becomes 200 x 100, covering y from 250 to 350. The
    // sample at 370 is inside the widget's rect but outside the picture.
    img->preserveAspect = true;

    const Screen vp = video.viewport();
    const FramePixels f = frame();
    expectPixels(f, {
                        {"sprite centre", screenOfPoint(world, vp, {3, -2, 0}), kGreen},
                        {"beside the sprite", screenOfPoint(world, vp, {4.2f, -2, 0}), kBlack},
                        {"sprite with half alpha", screenOfPoint(world, vp, {-3, -2, 0}), {0, 0.5f, 0, 1}},
                        {"svg picture", at({0, 300}), kRed},
                        {"outside the kept aspect", at({0, 370}), kBlack},
                    });
}

TEST_F(RenderTest, AnImageShowsThePartOfItsPictureItIsGiven) {
    // Left half red, right half blue; upper half of the right side green.
    const auto path = dir.path() / "halves.svg";
    // SVG counts y downwards from the top, so the green rect without a y lies in the upper half,
    // and it covers the blue one because it comes later.
    std::ofstream(path) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
        <rect width="50" height="100" fill="#ff0000"/><rect x="50" width="50" height="100" fill="#0000ff"/>
        <rect x="50" width="50" height="50" fill="#00ff00"/></svg>)";
    auto halves = picture(path);
    Image* right = image(canvas, "right", {-300, 0}, {300, 300}, kWhite);
    right->picture = halves;
    // Picture coordinates run upwards from the lower left: starting at x 0.5 and y 0 keeps the
    // whole height of the right half, blue below and green above. Starting both at 0.5, as the
    // next image does, leaves only green.
    right->uvMin = {0.5f, 0};
    Image* upperRight = image(canvas, "upperRight", {300, 0}, {300, 300}, kWhite);
    upperRight->picture = halves;
    upperRight->uvMin = {0.5f, 0.5f};
    const FramePixels f = frame();
    expectPixels(f, {
                        {"right half, lower part", at({-300, -100}), {0, 0, 1, 1}},
                        {"right half, upper part", at({-300, 100}), kGreen},
                        {"upper right quarter", at({300, -100}), kGreen},
                        {"upper right quarter, left side", at({200, 0}), kGreen},
                    });
}

TEST_F(RenderTest, TextStaysInsideItsRectByAlignment) {
    struct Case {
        TextAlign align;
        bool inLeftThird, inRightThird;
    };
    const Case cases[] = {
        {TextAlign::MiddleLeft, true, false},
        {TextAlign::Center, false, false},
        {TextAlign::BottomRight, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.align));
        TextLabel* t = label("label", {0, 0}, {900, 120}, "Hello", c.align);
        const FramePixels f = frame();
        // Requires real ink first; without it the checks for empty areas would pass on a blank
        // frame.
        EXPECT_GT(brightIn(f, {-450, -60}, {450, 60}), 200);
        // The rect is 900 wide, so its thirds meet at -150 and 150. Ink in neither outer third
        // means the text is centred.
        EXPECT_EQ(brightIn(f, {-450, -60}, {-150, 60}) > 0, c.inLeftThird);
        EXPECT_EQ(brightIn(f, {150, -60}, {450, 60}) > 0, c.inRightThird);
        EXPECT_EQ(brightIn(f, {-600, 60}, {600, 200}), 0);
        EXPECT_EQ(brightIn(f, {-600, -200}, {600, -60}), 0);
        // The label is removed before the next case so that its ink is not counted there.
        world.destroy(&t->object());
        world.endFrame();
    }
}

TEST_F(RenderTest, TextWrapsAtItsWidthAndDrawsEveryLetter) {
    const std::string words = "The little fox runs home through the forest";
    // The rect covers x from -700 to -300 and y from -250 to 250. Text starts at the top, so ink
    // in the band around y 0 lies about 200 units down, which takes more than one line at font
    // size 60.
    TextLabel* wrapped = label("wrapped", {-500, 0}, {400, 500}, words, TextAlign::TopLeft);
    TextLabel* single = label("single", {-500, -450}, {400, 100}, words, TextAlign::MiddleLeft);
    // Same words and width as the wrapped label, so only this flag explains ink to the right of x
    // -300.
    single->wrap = false;
    const FramePixels f = frame();
    // Wrapped: several lines down the rect, nothing past its right edge.
    EXPECT_GT(brightIn(f, {-700, -50}, {-300, 50}), 0);
    EXPECT_EQ(brightIn(f, {-300, -250}, {100, 250}), 0);
    // Not wrapped: one line running past the rect.
    EXPECT_GT(brightIn(f, {-300, -500}, {300, -400}), 0);
    wrapped->setEnabled(false);
    single->setEnabled(false);

    label("letters", {300, 0}, {700, 150}, "č ć đ š ž ő ű ü ñ ¡ ẞ", TextAlign::Center);
    EXPECT_GT(brightIn(frame(), {-50, -75}, {650, 75}), 300);
    // Looks through the log of the whole test, so an error logged by any of the frames above fails
    // here too.
    for (const auto& line : h.log().lines()) EXPECT_FALSE(line.isError) << line.text;
}

// Where ink (any bright channel) lies in screen pixels, inside a canvas-unit rectangle.
struct Ink {
    int count = 0, coloured = 0;
    // The limits start reversed so that the first pixel found sets both ends. Since y runs upwards
    // on screen, top is the largest y.
    int left = INT_MAX, right = INT_MIN, bottom = INT_MAX, top = INT_MIN;
    // Needs at least one inked pixel; with the starting limits the subtraction would overflow.
    int width() const { return right - left + 1; }
};

// Unlike brightIn, takes the brightest of the three channels, so blue or green ink in an emoji is
// found as well.
Ink inkIn(RenderTest& t, const FramePixels& f, Vec2 lo, Vec2 hi) {
    const Vec2 a = t.at(lo), b = t.at(hi);
    Ink ink;
    for (int y = int(a.y); y < int(b.y); ++y)
        for (int x = int(a.x); x < int(b.x); ++x) {
            const Color c = pixelAt(f, {x + 0.5f, y + 0.5f});
            if (std::max({c.r, c.g, c.b}) < 0.5f) continue;
            ++ink.count;
            // Grey edges of white text have nearly equal channels and do not count as coloured.
            // Yellow (1, 1, 0) has a spread of 1 and does.
            ink.coloured += std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 0.25f;
            ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
            ink.bottom = std::min(ink.bottom, y), ink.top = std::max(ink.top, y);
        }
    return ink;
}

TEST_F(RenderTest, TextInEveryScriptIsDrawnAsTyped) {
    FramePixels f;
    // Draws one text alone and removes it again, so calls do not see each other's ink. The frame
    // is left in f for checks beyond the returned limits, which means that f belongs to the latest
    // call only.
    auto draw = [&](const std::string& text) {
        TextLabel* t = label("name", {0, 0}, {1200, 200}, text, TextAlign::Center);
        t->wrap = false;
        f = frame();
        world.destroy(&t->object());
        world.endFrame();
        return inkIn(*this, f, {-600, -100}, {600, 100});
    };

    // Hebrew reads right to left: the first letter typed (shin) is on the right, so the tall
    // lamed typed after it is on the left: above the shin's top there is ink only on the left.
    const Ink shin = draw("ש");
    // Fatal, because the test below tells the letters apart by height and would mean nothing if
    // the second were not clearly taller.
    ASSERT_GT(draw("ל").top, shin.top + 3);
    // The loop below reads f, so no other draw may come between this call and that loop.
    const Ink both = draw("של");
    const int mid = (both.left + both.right) / 2;
    int leftTop = 0, rightTop = 0;
    // Starts two rows above the first letter's top, leaving its soft edge out. The rows compare
    // because each text is drawn in the same rect at the same size.
    for (int y = shin.top + 2; y <= both.top; ++y)
        for (int x = both.left; x <= both.right; ++x)
            if (pixelAt(f, {x + 0.5f, y + 0.5f}).r > 0.5f) ++(x < mid ? leftTop : rightTop);
    EXPECT_GT(leftTop, 5);
    EXPECT_EQ(rightTop, 0);

    // Arabic letters join: four behs together are far narrower than four alone, and their ink
    // runs without a gap along the line.
    const Ink beh = draw("ب");
    const Ink joined = draw("بببب");
    // Four separate letters would take about four widths plus the gaps. If one is 20 pixels wide,
    // the joined four must stay under 60.
    EXPECT_LT(joined.width(), 3 * beh.width());

    // A combining mark sits on its letter: as wide as the letter, as the precomposed one.
    const Ink composed = draw("é"), decomposed = draw("e\u0301"), plainE = draw("e");
    EXPECT_NEAR(decomposed.width(), plainE.width(), 2);
    // The allowance is an eighth of the composed letter's ink, in whole pixels: 400 pixels of ink
    // allow a difference of 50.
    EXPECT_NEAR(decomposed.count, composed.count, composed.count / 8);
    // The equal width above would also hold if the mark were dropped; the extra height shows that
    // it is drawn.
    EXPECT_GT(decomposed.top, plainE.top + 3);

    // Emoji come from the emoji font, in colour, whatever the text font has.
    for (const char* emoji : {"\U0001F984", "\U0001F600", "Ana \U0001F338"}) {
        const Ink e = draw(emoji);
        // The label's own colour is white, so plain letters such as those in the last text add
        // nothing to this count.
        EXPECT_GT(e.coloured, 100) << emoji;
    }
    for (const auto& line : h.log().lines()) EXPECT_FALSE(line.isError) << line.text;
}

TEST_F(RenderTest, ALabelThatShrinksToFitKeepsALongTextInsideItsRect) {
    // The longest names the name field takes: 24 characters in Latin, Arabic with Hebrew, emoji.
    const std::pair<const char*, bool> cases[] = {
        {"Maximiliana Wolkensteinz", false},
        {"Maximiliana Wolkenstein-Ozolina", true},
        {"سارة بنت محمد שרה בת דוד", false},
        {"\U0001F984\U0001F338 Ana \U0001F984\U0001F338\U0001F984\U0001F338\U0001F984\U0001F338\U0001F984\U0001F338\U0001F984"
         "\U0001F338\U0001F984\U0001F338\U0001F984\U0001F338\U0001F984\U0001F338",
         false},
    };
    for (const auto& [name, wrap] : cases) {
        SCOPED_TRACE(name);
        // The rect reaches 200 units to each side and 40 up and down. The four empty areas checked
        // below surround it on the left, right, top and bottom.
        TextLabel* t = label("name", {0, 0}, {400, 80}, name, TextAlign::Center);
        t->wrap = wrap;
        t->shrinkToFit = true;
        const FramePixels f = frame();
        EXPECT_GT(brightIn(f, {-200, -40}, {200, 40}), 200);
        EXPECT_EQ(brightIn(f, {-900, -300}, {-200, 300}), 0);
        EXPECT_EQ(brightIn(f, {200, -300}, {900, 300}), 0);
        EXPECT_EQ(brightIn(f, {-200, 40}, {200, 300}), 0);
        EXPECT_EQ(brightIn(f, {-200, -300}, {200, -40}), 0);
        // A short text keeps its size.
        t->text = "Ana";
        // The same label is drawn with shrinking on and then off. Equal ink shows that shrinking
        // applies only when a text does not fit.
        const int shortInk = brightIn(frame(), {-200, -40}, {200, 40});
        t->shrinkToFit = false;
        EXPECT_EQ(brightIn(frame(), {-200, -40}, {200, 40}), shortInk);
        world.destroy(&t->object());
        world.endFrame();
    }
}

TEST_F(RenderTest, SteadyFramesRasteriseNothingAndChangesOnlyWhatChanged) {
    Image* bg = image(canvas, "bg", {}, {1920, 1200}, kWhite);
    bg->picture = picture(writeSvg(dir.path(), "bg.svg", 1920, 1200, "#3366cc"));
    Object* s = world.create("sprite");
    s->add<SpriteRenderer>()->picture = picture(writePng(dir.path(), "dot.png", 4, 4, {255, 255, 0, 255}));
    TextLabel* t = label("label", {0, 300}, {800, 120}, "פעם אחת", TextAlign::Center);

    frame();
    const RenderStats first = video.stats();
    EXPECT_EQ(first.textRasterisations, 1u);
    // One for the background and one for the sprite's picture.
    EXPECT_EQ(first.pictureRasterisations, 2u);
    for (int i = 1; i <= 5; ++i) frame(i / 30.0);
    EXPECT_EQ(video.stats().textRasterisations, first.textRasterisations);
    EXPECT_EQ(video.stats().pictureRasterisations, first.pictureRasterisations);
    // Shows that the five frames were really rendered, so the unchanged counters are not due to
    // skipped work.
    EXPECT_EQ(video.stats().framesRendered, first.framesRendered + 5);

    t->text = "פעם אחת";  // the same text written again
    t->color = kRed;               // a colour tints the same glyphs
    const FramePixels red = frame();
    EXPECT_EQ(video.stats().textRasterisations, 1u);
    // The background's red channel is 0x33, or 0.2, so brightIn counts only the red text over it.
    EXPECT_GT(brightIn(red, {-400, 240}, {400, 360}), 100);

    t->text = "היה שועל";
    frame();
    EXPECT_EQ(video.stats().textRasterisations, 2u);
    EXPECT_EQ(video.stats().pictureRasterisations, first.pictureRasterisations);
}

// A quest's timer and counter change every second; they are drawn from glyph images, so
// after the first frame nothing is rasterised. Text that needs shaping is rasterised whole,
// once per change.
TEST_F(RenderTest, TickingTextRasterisesNothingAfterItsFirstFrame) {
    TextLabel* timer = label("timer", {0, 300}, {600, 120}, "0:00", TextAlign::Center);
    TextLabel* counter = label("counter", {0, 0}, {1600, 120}, "Found 0 of 5 differences!", TextAlign::Center);
    TextLabel* shaped = label("shaped", {0, -300}, {900, 120}, "שעון 0", TextAlign::Center);
    frame();
    // Taken after the first frame, so whatever the three labels cost at the start is left out of
    // the comparison.
    const uint64_t first = video.stats().textRasterisations;
    int lastSecond = 0, shapedChanges = 0;
    std::set<int> timerInk;
    for (int i = 1; i <= 150; ++i) {  // five seconds at 30 frames a second
        const double t = i / 30.0;
        // The small addition keeps truncation from losing a second should a quotient fall just
        // under a whole number. Frame 60 gives second 2, shown by the timer as 0:02.
        const int second = int(t + 1e-9);
        timer->text = fmt::format("{}:{:02}", second / 60, second % 60);
        counter->text = fmt::format("Found {} of 5 differences!", std::min(second, 5));
        // The timer and the counter are written on every frame, but this label only when the
        // second changes. Over 150 frames that makes five changes, each costing one rasterisation.
        if (second != lastSecond) {
            shaped->text = fmt::format("שעון {}", second);
            ++shapedChanges;
            lastSecond = second;
        }
        const FramePixels f = frame(t);
        // Samples the timer once a second, five times in all, at frames 30 to 150.
        if (i % 30 == 0) timerInk.insert(brightIn(f, {-300, 240}, {300, 360}));
    }
    EXPECT_EQ(video.stats().textRasterisations, first + uint64_t(shapedChanges));
    EXPECT_EQ(shapedChanges, 5);
    // The timer does show its digits, each second its own.
    EXPECT_GE(timerInk.size(), 4u);
    // The set is ordered, so its first value is the smallest: if that exceeds 100, each sample
    // does.
    EXPECT_GT(*timerInk.begin(), 100);
}

TEST_F(RenderTest, AMissingPictureIsReportedOnceAndDrawsNothing) {
    const auto path = writeSvg(dir.path(), "gone.svg", 10, 10, "#ffffff");
    // The file must still exist when the picture is made; it is removed afterwards so that the
    // failure comes while drawing.
    auto pic = picture(path);
    std::filesystem::remove(path);
    image(canvas, "img", {}, {300, 300}, kWhite)->picture = pic;
    FramePixels f;
    // Twenty frames give a failed load twenty chances to be reported again.
    for (int i = 0; i < 20; ++i) f = frame(i / 30.0);
    EXPECT_EQ(mentions(h.log(), "gone.svg"), 1u);
    EXPECT_TRUE(near(pixelAt(f, at({0, 0})), kBlack));
    EXPECT_EQ(video.stats().pictureRasterisations, 0u);
}

TEST_F(RenderTest, LinesAndSliders) {
    auto* line = widget(world, canvas, "line", {}, {10, 10})->add<LineWidget>();
    // Points are relative to the widget, here the canvas centre. A width of 20 reaches 10 units to
    // each side, so the sample 25 units below the first segment is clear of it.
    line->points = {{-800, -500}, {0, -500}, {0, -300}};
    line->width = 20;
    line->color = {1, 1, 0, 1};

    // Without an image on the object the renderer's own fill and track colours are used. The bar
    // runs from x -600 to -200, and a value of 0.25 fills it up to -500.
    auto* plain = widget(world, canvas, "progress", {-400, 300}, {400, 40})->add<Slider>();
    plain->setValue(0.25f);
    Object* bar = widget(world, canvas, "bar", {400, 300}, {400, 40});
    auto* tinted = bar->add<Slider>();
    tinted->setValue(0.5f);
    // An image on the slider's object gives the bar its colour: full red for the fill and 0.4 of
    // it for the track. At a value of 0.5 the two meet at x 400.
    bar->add<Image>()->color = kRed;

    const FramePixels f = frame();
    const Color fill = WorldRenderer::kFill, track = WorldRenderer::kTrack;
    expectPixels(f, {
                        {"on the line", at({-400, -500}), {1, 1, 0, 1}},
                        {"beside the line", at({-400, -525}), kBlack},
                        {"second segment", at({0, -400}), {1, 1, 0, 1}},
                        {"slider fill", at({-550, 300}), fill},
                        {"slider track", at({-300, 300}), track},
                        {"image slider fill", at({300, 300}), kRed},
                        {"image slider track", at({500, 300}), {0.4f, 0, 0, 1}},
                        {"above the slider", at({-400, 340}), kBlack},
                    });
}

TEST_F(RenderTest, ParticlesSparkleWhilePlayingTheSameWayEveryTime) {
    Object* o = widget(world, canvas, "fx", {500, 0}, {10, 10});
    auto* fx = o->add<ParticleEffect>();
    fx->count = 30;
    fx->size = 20;
    fx->spread = 200;
    fx->lifetime = 1;
    fx->color = kWhite;
    EXPECT_EQ(brightIn(frame(0), {250, -250}, {750, 250}), 0);

    // No time is passed here: the burst counts from the next frame rendered, so that frame has to
    // come before any check on the burst's age.
    fx->play();
    frame(1);  // the burst starts here
    const FramePixels a = frame(1.4);
    const int lit = brightIn(a, {250, -250}, {750, 250});
    EXPECT_GT(lit, 50);
    EXPECT_EQ(brightIn(a, {-900, -500}, {200, 500}), 0);
    // Rendering the same moment twice must give identical bytes, so the particles depend on time
    // and not on the number of frames drawn.
    EXPECT_EQ(frame(1.4).rgba, a.rgba);
    // Two seconds after the start, past the lifetime of one second.
    EXPECT_EQ(brightIn(frame(3), {250, -250}, {750, 250}), 0);  // the burst is over

    fx->play();
    frame(4);
    EXPECT_GT(brightIn(frame(4.3), {250, -250}, {750, 250}), 0);
    // At 4.4 the burst would still have 0.6 seconds to run, so the empty area is the work of
    // stop().
    fx->stop();
    EXPECT_EQ(brightIn(frame(4.4), {250, -250}, {750, 250}), 0);
}

TEST_F(RenderTest, TurnedWidgetsDrawAsPlaced) {
    // A picture red on its left half and blue on its right, to tell a mirrored one.
    const auto halves = dir.path() / "halves.png";
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    const SDL_Rect left{0, 0, 4, 8};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    ASSERT_EQ(IMG_SavePNG(s, halves.string().c_str()), 0);
    SDL_FreeSurface(s);

    // Turning 60 degrees about x leaves cos 60 = 0.5 of the height: the square reaches 50 units up
    // instead of 100, which puts 40 inside and 70 outside.
    image(canvas, "squashed", {-500, 0}, {200, 200}, kGreen)->object().setLocalEuler({60, 0, 0});
    // Turned by 45 degrees, the corner lies 100 x 1.414 = 141 units from the centre. The sample
    // 130 units up is therefore inside, while (90, 90), inside the unturned square, is not.
    image(canvas, "diamond", {0, 0}, {200, 200}, kGreen)->object().setLocalEuler({0, 0, 45});
    Image* back = image(canvas, "back", {500, 0}, {200, 200}, kWhite);
    back->picture = picture(halves);
    // Half a turn about y shows the picture from behind: it must still be drawn, with left and
    // right exchanged.
    back->object().setLocalEuler({0, 180, 0});

    const FramePixels f = frame();
    expectPixels(f, {
                        {"squashed centre", at({-500, 0}), kGreen},
                        {"within half its height", at({-500, 40}), kGreen},
                        {"beyond half its height", at({-500, 70}), kBlack},
                        {"full width", at({-410, 0}), kGreen},
                        {"diamond tip", at({0, 130}), kGreen},
                        {"unturned corner", at({90, 90}), kBlack},
                        {"mirrored left", at({450, 0}), kBlue},
                        {"mirrored right", at({550, 0}), kRed},
                    });
}

// Columns of black and white, 33 x 32: resampled to 32 wide, they would turn grey.
TEST(PainterTest, APictureAPixelOverItsDrawnSizeIsCopiedNotResampled) {
    SoftwareTarget target;
    SDL_Surface* stripes = SDL_CreateRGBSurfaceWithFormat(0, 33, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 33; ++x)
            static_cast<Uint32*>(stripes->pixels)[y * stripes->pitch / 4 + x] = x % 2 ? 0xffffffff : 0xff000000;
    SDL_Texture* t = SDL_CreateTextureFromSurface(target.renderer, stripes);
    SDL_FreeSurface(stripes);
    // Linear filtering would blend neighbouring columns if the picture were squeezed. With nearest
    // filtering, a resampled picture could still look striped.
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    Painter painter(*target.renderer);
    // The painter's y runs upwards and the frame's rows downwards, so with a height of 64 the quad
    // from y 0 to 32 lands on rows 32 to 63. Row 48, read below, is in its middle.
    painter.setOutputHeight(64);
    painter.texture(t, Quad{{{0, 0}, {32, 0}, {32, 32}, {0, 32}}}, kWhite);
    const FramePixels f = readFrame(*target.renderer);
    for (int x = 0; x < 32; ++x) {
        const Color c = f.at(x, 48);
        EXPECT_TRUE(near(c, x % 2 ? kWhite : kBlack, 0.01f)) << "column " << x << ": " << show(c);
    }
    SDL_DestroyTexture(t);
}

// On an accelerated renderer solid colour is drawn as a tinted white texel: it lands on the
// pixels SDL's own fills cover, in their colour.
TEST(PainterTest, SolidColourOnAnAcceleratedRendererLandsAsSdlsOwnFills) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a software GL leaves what it allocated when SDL unloads it, which the leak checker reports";
#endif
    GpuTarget target;
    if (!target.renderer) GTEST_SKIP() << "no accelerated renderer: " << SDL_GetError();
    const Quad back{{{0, 0}, {64, 0}, {64, 64}, {0, 64}}};
    // The edges lie between pixels on purpose, so that the rounding of edges is compared and not
    // only the colour.
    const Quad upright{{{6.4f, 5.6f}, {40.2f, 5.6f}, {40.2f, 30.5f}, {6.4f, 30.5f}}};
    const Quad turned{{{30, 20}, {58, 34}, {44, 62}, {16, 48}}};
    // The second and third colours are translucent, so blending is compared too. The second over
    // the first gives 0.6 x 1 + 0.4 x 0.2 = 0.68 in red, and 0.54 and 0.51 in green and blue, the
    // values checked at the end.
    const Color backColour{0.2f, 0.6f, 0.9f, 1}, uprightColour{1, 0.5f, 0.25f, 0.6f}, turnedColour{0.1f, 1, 0.4f, 0.45f};
    FramePixels frames[2];
    // The first pass draws through the painter, the second with SDL's calls. Both use the same
    // renderer, so it is cleared to black before each.
    for (int own = 0; own < 2; ++own) {
        SDL_SetRenderDrawColor(target.renderer, 0, 0, 0, 255);
        SDL_RenderClear(target.renderer);
        Painter painter(*target.renderer);
        painter.setOutputHeight(64);
        if (!own) {
            for (auto [q, c] : {std::pair{back, backColour}, {upright, uprightColour}, {turned, turnedColour}})
                painter.fill(q, c);
        } else {
            auto sdl = [](Color c) { return SDL_Color{Uint8(std::lround(c.r * 255)), Uint8(std::lround(c.g * 255)),
                                                      Uint8(std::lround(c.b * 255)), Uint8(std::lround(c.a * 255))}; };
            // The second rect is the upright quad in whole pixels with y turned over: x from 6.4
            // to 40.2 becomes 6 to 40, and y from 64 - 30.5 = 33.5 to 64 - 5.6 = 58.4 becomes 34
            // to 58, hence 34 x 24.
            for (auto [rect, c] : {std::pair{SDL_Rect{0, 0, 64, 64}, backColour}, {SDL_Rect{6, 34, 34, 24}, uprightColour}}) {
                const SDL_Color col = sdl(c);
                SDL_SetRenderDrawColor(target.renderer, col.r, col.g, col.b, col.a);
                SDL_RenderFillRect(target.renderer, &rect);
            }
            SDL_Vertex v[4];
            for (int i = 0; i < 4; ++i) v[i] = {{turned.p[i].x, 64 - turned.p[i].y}, sdl(turnedColour), {0, 0}};
            // Two triangles that share the diagonal from corner 0 to corner 2.
            const int idx[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(target.renderer, nullptr, v, 4, idx, 6);
        }
        frames[own] = readFrame(*target.renderer);
    }
    ASSERT_EQ(frames[0].width, 64);
    // The loop below indexes both buffers with the first one's size, so a mismatch has to stop the
    // test here.
    ASSERT_EQ(frames[0].rgba.size(), frames[1].rgba.size());
    int worst = 0;
    size_t worstAt = 0;
    // Compares channel by channel and remembers the worst place. There are four bytes to a pixel
    // and 64 pixels to a row, so index 1000 is pixel 250, at column 58 of row 3.
    for (size_t i = 0; i < frames[0].rgba.size(); ++i)
        if (const int d = std::abs(int(frames[0].rgba[i]) - int(frames[1].rgba[i])); d > worst) worst = d, worstAt = i;
    EXPECT_LE(worst, 1) << "at pixel " << worstAt / 4 % 64 << ", " << worstAt / 4 / 64;
    // The fills are there at all: the translucent rectangle over the background.
    EXPECT_TRUE(near(frames[0].at(20, 40), {0.68f, 0.54f, 0.51f, 1}, 0.02f)) << show(frames[0].at(20, 40));
}

// Pictures the painter copies into a software renderer's surface itself land as SDL's own
// copies do: opaque or blended, tinted, translucent, clipped and partly off the surface.
TEST(PainterTest, PicturesCopiedIntoTheSurfaceLookAsSdlCopiesThem) {
    struct Case {
        const char* what;
        SDL_BlendMode mode;
        Color tint;
        Quad at;
        SDL_Rect clip;  // empty: none
    };
    // Both quads are 32 x 32, the size of the picture, so nothing is scaled.
    const Quad whole{{{8, 8}, {40, 8}, {40, 40}, {8, 40}}};
    // Runs past x 64 and below y 0, leaving 20 x 22 pixels on the surface.
    const Quad offEdge{{{44, -10}, {76, -10}, {76, 22}, {44, 22}}};
    const Case cases[] = {
        {"opaque", SDL_BLENDMODE_NONE, kWhite, whole, {}},
        {"blended", SDL_BLENDMODE_BLEND, kWhite, whole, {}},
        {"tinted", SDL_BLENDMODE_BLEND, {1, 0.5f, 0.25f, 1}, whole, {}},
        {"translucent", SDL_BLENDMODE_NONE, {1, 1, 1, 0.45f}, whole, {}},
        {"clipped", SDL_BLENDMODE_BLEND, {0.8f, 1, 0.6f, 0.7f}, whole, {12, 30, 20, 9}},
        {"off the edge", SDL_BLENDMODE_BLEND, kWhite, offEdge, {}},
    };
    // 32 x 32: colours that change along both sides, alpha along the rows.
    std::vector<Uint32> pixels(32 * 32);
    // The casts come before the shifts because 248 << 24 does not fit a signed int. Alpha goes
    // from 0 in the first row to 248 in the last, so blending is tried over nearly its whole
    // range.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            pixels[size_t(y * 32 + x)] = Uint32(y * 8) << 24 | Uint32(x * 8) << 16 | Uint32(255 - y * 8) << 8 | Uint32(x * y % 256);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramePixels frames[2];
        for (int direct = 0; direct < 2; ++direct) {
            SoftwareTarget target;
            // The direct pass uses a streaming texture, the only kind whose pixels SDL_LockTexture
            // gives access to; the reference pass uses a static one.
            SDL_Texture* t = SDL_CreateTexture(target.renderer, SDL_PIXELFORMAT_ARGB8888,
                                               direct ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, 32, 32);
            SDL_UpdateTexture(t, nullptr, pixels.data(), 32 * 4);
            SDL_SetTextureBlendMode(t, c.mode);
            Painter painter(*target.renderer);
            painter.setOutputHeight(64);
            if (direct) painter.copyPicturesInto(target.surface);
            painter.fill(Quad{{{0, 0}, {64, 0}, {64, 64}, {0, 64}}}, {0.2f, 0.6f, 0.9f, 1});
            // Set after the background is filled, so that the clip limits only the picture.
            if (c.clip.w > 0) SDL_RenderSetClipRect(target.renderer, &c.clip);
            painter.texture(t, c.at, c.tint);
            // Shows which way the picture was drawn. If the direct pass fell back to SDL, the
            // comparison below would hold without testing the painter's copy.
            EXPECT_EQ(painter.copiedIntoSurface(), uint64_t(direct));
            SDL_RenderSetClipRect(target.renderer, nullptr);
            SDL_RenderFlush(target.renderer);
            frames[direct] = readSurface(*target.surface);
            SDL_DestroyTexture(t);
        }
        ASSERT_EQ(frames[0].rgba.size(), frames[1].rgba.size());
        int worst = 0;
        for (size_t i = 0; i < frames[0].rgba.size(); ++i)
            worst = std::max(worst, std::abs(int(frames[0].rgba[i]) - int(frames[1].rgba[i])));
        // Up to 3 steps of 255 may differ in a channel, which leaves room for different rounding
        // in the two ways of blending.
        EXPECT_LE(worst, 3);
        int drawn = 0;  // pixels that are not the background of the corner
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) drawn += !near(frames[1].at(x, y), frames[1].at(0, 0), 0.01f);
        // Two frames in which the picture is missing would be equal as well, so some pixels must
        // differ from the corner, which lies outside the picture in each case.
        EXPECT_GT(drawn, 50);
    }
}

}  // namespace
}  // namespace pb
