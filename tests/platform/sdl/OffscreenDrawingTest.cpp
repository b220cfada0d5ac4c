// Drawing without a window, as the tools do: fills and clips on an offscreen target; pictures laid
// over each other with and without blending; an SVG at the size asked for; text in a font; PNG
// files written and read back unchanged.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/RgbaImage.h"
#include "platform/sdl/TrueTypeFont.h"
#include "tests/support/Harness.h"

namespace pb {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// 0xRRGGBBAA at x, y.
uint32_t rgba(const FramePixels& p, int x, int y) {
    const uint8_t* c = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
    return uint32_t(c[0]) << 24 | uint32_t(c[1]) << 16 | uint32_t(c[2]) << 8 | c[3];
}

// An SVG of 20 x 10 units holding `body`.
fs::path svgFile(const fs::path& dir, const char* name, const std::string& body) {
    const fs::path file = dir / name;
    std::ofstream(file) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">)"
                        << body << "</svg>";
    return file;
}

// Channels within two steps of 0xRRGGBBAA (rasterising and blending round).
void expectNear(uint32_t got, uint32_t want) {
    for (int shift = 0; shift < 32; shift += 8)
        EXPECT_NEAR(int(got >> shift & 0xff), int(want >> shift & 0xff), 2) << std::hex << got << " " << want;
}

TEST(OffscreenTargetTest, FillsKeepInsideTheClipAndReadBackFromTheTop) {
    OffscreenTarget target(8, 6);
    ASSERT_TRUE(target.ok()) << target.error();
    target.clear(rgb8(32, 32, 38));
    target.clip(PixelRect{0, 0, 4, 6});
    target.fill({2, 1, 6, 2}, rgb8(200, 10, 20));
    target.clip(std::nullopt);
    target.fill({0, 5, 8, 1}, rgb8(0, 255, 0));
    const FramePixels p = target.pixels();
    ASSERT_EQ(p.width, 8);
    ASSERT_EQ(p.height, 6);
    EXPECT_EQ(rgba(p, 0, 0), 0x202026ffu);
    EXPECT_EQ(rgba(p, 3, 2), 0xc80a14ffu);  // inside the fill and the clip
    EXPECT_EQ(rgba(p, 5, 2), 0x202026ffu);  // in the fill, outside the clip
    EXPECT_EQ(rgba(p, 3, 3), 0x202026ffu);  // below the fill
    EXPECT_EQ(rgba(p, 7, 5), 0x00ff00ffu);  // the bottom row, after the clip was lifted
}

TEST(RgbaImageTest, PicturesLaidOverEachOtherBlendedOrCopiedAndWrittenAsPng) {
    test::TempDir dir;
    // A left half of opaque red, a right half of half-transparent blue.
    const RgbaImage art = RgbaImage::svg(svgFile(dir.path(), "art.svg",
                                                 R"(<rect width="10" height="10" fill="#ff0000"/>)"
                                                 R"(<rect x="10" width="10" height="10" fill="#0000ff" )"
                                                 R"(fill-opacity="0.5"/>)"),
                                         40, 20);
    const RgbaImage white =
        RgbaImage::svg(svgFile(dir.path(), "white.svg", R"(<rect width="20" height="10" fill="#ffffff"/>)"), 40, 20);
    ASSERT_FALSE(art.empty()) << sdlError();
    ASSERT_FALSE(white.empty()) << sdlError();
    EXPECT_EQ(art.width(), 40);
    EXPECT_EQ(art.height(), 20);

    RgbaImage blended = RgbaImage::blank(40, 20), copied = RgbaImage::blank(40, 20);
    EXPECT_EQ(rgba(blended.pixels(), 0, 0), 0x00000000u);
    for (RgbaImage* cover : {&blended, &copied}) cover->draw(white, 0, 0, false);
    blended.draw(art, 10, 0);
    copied.draw(art, 10, 0, false);
    const FramePixels b = blended.pixels(), c = copied.pixels();
    // The art's right edge falls outside the cover.
    EXPECT_EQ(rgba(b, 5, 10), 0xffffffffu);  // left of the art
    EXPECT_EQ(rgba(b, 20, 10), 0xff0000ffu);
    expectNear(rgba(b, 35, 10), 0x7f7fffffu);  // half blue over white
    expectNear(rgba(c, 35, 10), 0x0000ff80u);  // the art's own pixel, transparency and all

    ASSERT_TRUE(blended.savePng(dir.path() / "out" / "blended.png"));
    const RgbaImage back = RgbaImage::png(dir.path() / "out" / "blended.png");
    ASSERT_FALSE(back.empty()) << sdlError();
    EXPECT_EQ(back.pixels().rgba, b.rgba);
    EXPECT_TRUE(RgbaImage::png(dir.path() / "missing.png").empty());
}

TEST(TrueTypeFontTest, MeasuresAndWritesTextInItsInk) {
    const TrueTypeFont font(kBoldFont, 40);
    ASSERT_TRUE(font.ok()) << sdlError();
    EXPECT_GT(font.lineSkip(), 40);
    EXPECT_GT(font.width("Ana Ana"), font.width("Ana"));
    EXPECT_GT(font.width("Ana"), 0);

    const RgbaImage text = font.render("Ana", rgb8(59, 53, 97));
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.width(), font.width("Ana"));
    const FramePixels p = text.pixels();
    size_t inked = 0, clear = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const uint32_t c = rgba(p, x, y);
            inked += c == 0x3b3561ffu;
            clear += (c & 0xff) == 0;
        }
    EXPECT_GT(inked, 50u);
    EXPECT_GT(clear, 50u);

    const TrueTypeFont missing("/no/such/font.ttf", 40);
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(missing.render("Ana", rgb8(0, 0, 0)).empty());
    EXPECT_EQ(missing.width("Ana"), 0);
}

}  // namespace
}  // namespace pb
