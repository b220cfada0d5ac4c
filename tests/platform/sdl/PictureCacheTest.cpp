// Picture textures: SVGs rasterised at the drawn size in steps, PNGs decoded once, failures
// reported once, and textures freed once unused.
#include <gtest/gtest.h>

#include "platform/sdl/PictureCache.h"
#include "tests/platform/sdl/RenderFixtures.h"
#include "tests/support/Harness.h"

namespace pb {
namespace {

using namespace pb::test;

// Runs a picture cache against a software renderer and checks what it makes by two signs: the size
// of the texture handed back and the running count of rasterisations. Each test writes its own
// small pictures into a temporary folder, asks for them at chosen sizes, and compares pointers to
// tell a reused texture from a new one. The log is captured so that failure messages can be
// counted.
struct PictureCacheTest : ::testing::Test {
    log::Capture log;
    TempDir dir;
    SoftwareTarget target;
    SDL_Renderer* renderer = target.renderer;
    // Declared after the target, so it is destroyed first, while the renderer it was built on is
    // still there.
    std::unique_ptr<PictureCache> cache = std::make_unique<PictureCache>(*renderer);
    // In pixels; a failed query leaves both at zero.
    static Vec2 sizeOf(SDL_Texture* t) {
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        return {float(w), float(h)};
    }
};

TEST_F(PictureCacheTest, StepsRoundUpToAnEighthOfThePowerOfTwo) {
    // 100 lies below 128, whose eighth is 16, so it rounds up to 7 x 16 = 112; 129 lies below 256,
    // in steps of 32, giving 160. Nothing goes below 16, and 17 goes straight to 32.
    const std::pair<float, int> cases[] = {{0, 16},      {1, 16},      {16, 16},     {17, 32},     {100, 112},
                                           {129, 160},   {700, 768},   {1280, 1280}, {1281, 1536}, {2047.5f, 2048}};
    for (auto [px, want] : cases) EXPECT_EQ(PictureCache::svgStep(px), want) << px;
}

TEST_F(PictureCacheTest, SvgRasterisedAtTheDrawnSizeAndReusedNearIt) {
    auto pic = picture(writeSvg(dir.path(), "wide.svg", 100, 50, "#00ff00"));
    SDL_Texture* a = cache->texture(*pic, {300, 150});
    ASSERT_NE(a, nullptr);
    // 300 rounds up to 320 in steps of 64, and the height follows the picture's 2:1 shape.
    EXPECT_EQ(sizeOf(a), (Vec2{320, 160}));
    EXPECT_EQ(cache->texture(*pic, {310, 155}), a);
    // Stretched out of proportion: sharp along the longer stretch.
    SDL_Texture* tall = cache->texture(*pic, {100, 400});
    // The height needs 400 / 50 = 8 times the picture, so the width wanted is 800, which steps up
    // to 896.
    EXPECT_EQ(sizeOf(tall), (Vec2{896, 448}));
    SDL_Texture* small = cache->texture(*pic, {40, 20});
    EXPECT_EQ(sizeOf(small), (Vec2{48, 24}));
    EXPECT_EQ(cache->rasterisations(), 3u);
    EXPECT_EQ(cache->texture(*pic, {0, 0}), nullptr);  // nothing to draw: nothing rasterised
    EXPECT_EQ(cache->rasterisations(), 3u);
    // Huge sizes stop at the cap.
    EXPECT_LE(sizeOf(cache->texture(*pic, {100000, 50000})).x, float(PictureCache::kMaxSide));
}

TEST_F(PictureCacheTest, AtTheDrawnSizeEachWholePixelIsItsOwnRaster) {
    cache->forStillFrames();
    auto pic = picture(writeSvg(dir.path(), "wide.svg", 100, 50, "#00ff00"));
    SDL_Texture* a = cache->texture(*pic, {300, 150});
    EXPECT_EQ(sizeOf(a), (Vec2{300, 150}));
    EXPECT_EQ(cache->texture(*pic, {300.004f, 150}), a);  // float noise is not a pixel more
    // 310.4 rounds up to 311, and half of that, 155.5, to 156.
    EXPECT_EQ(sizeOf(cache->texture(*pic, {310.4f, 155.2f})), (Vec2{311, 156}));
    EXPECT_EQ(cache->rasterisations(), 2u);
    EXPECT_LE(sizeOf(cache->texture(*pic, {100000, 50000})).x, float(PictureCache::kMaxSide));
}

TEST_F(PictureCacheTest, PngDecodedOnceWhateverTheSize) {
    auto pic = picture(writePng(dir.path(), "dot.png", 5, 3, {255, 0, 0, 255}));
    SDL_Texture* t = cache->texture(*pic, {50, 30});
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(sizeOf(t), (Vec2{5, 3}));
    EXPECT_EQ(cache->texture(*pic, {500, 300}), t);
    EXPECT_EQ(cache->rasterisations(), 1u);
}

TEST_F(PictureCacheTest, FailuresAreLoggedOncePerFile) {
    std::ofstream(dir.path() / "broken.png") << "not a picture";
    std::ofstream(dir.path() / "broken.svg") << "<svg width='10' height='10'><rect";
    Picture missing, broken, brokenSvg, noFile;
    missing.path = (dir.path() / "missing.png").string();
    broken.path = (dir.path() / "broken.png").string();
    brokenSvg.path = (dir.path() / "broken.svg").string();
    noFile.key = "pics\\nothing";
    // Fifteen requests in all, yet each picture may be named in the log only once.
    for (int i = 0; i < 5; ++i)
        for (Picture* p : {&missing, &broken, &noFile}) EXPECT_EQ(cache->texture(*p, {10, 10}), nullptr);
    EXPECT_EQ(mentions(log, "missing.png"), 1u);
    EXPECT_EQ(mentions(log, "broken.png"), 1u);
    // With no path to name, the message has to carry the key.
    EXPECT_EQ(mentions(log, "pics\\nothing"), 1u);
    EXPECT_EQ(cache->rasterisations(), 0u);
    // nanosvg draws what it could read of a cut-off file, and nothing more: no crash either way.
    cache->texture(brokenSvg, {10, 10});
    EXPECT_LE(mentions(log, "broken.svg"), 1u);
}

TEST_F(PictureCacheTest, UnusedTexturesAreFreed) {
    auto kept = picture(writeSvg(dir.path(), "kept.svg", 10, 10, "#ffffff"));
    auto dropped = picture(writeSvg(dir.path(), "dropped.svg", 10, 10, "#ffffff"));
    cache->texture(*dropped, {10, 10});
    for (uint64_t i = 0; i < PictureCache::kKeepFrames + 60; ++i) {
        // Asking every frame keeps this one in use while the other ages past the limit.
        cache->texture(*kept, {10, 10});
        cache->endFrame();
    }
    EXPECT_EQ(cache->textureCount(), 1u);
    cache->texture(*dropped, {10, 10});
    // One for the kept picture and two for the dropped one, which had to be made again.
    EXPECT_EQ(cache->rasterisations(), 3u);
}

}  // namespace
}  // namespace pb
