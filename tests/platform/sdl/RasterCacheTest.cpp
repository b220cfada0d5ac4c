// SVG rasterisations kept between runs: read back exactly, and not after the picture changed.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/sdl/RasterCache.h"
#include "tests/platform/sdl/RenderFixtures.h"
#include "tests/support/Harness.h"

namespace pb {
namespace {

namespace fs = std::filesystem;

uint32_t pixelAt(SDL_Surface& s, int x, int y) {
    return static_cast<uint32_t*>(s.pixels)[y * (s.pitch / 4) + x];
}

TEST(RasterCache, ReadsBackWhatItKeptUntilThePictureChanges) {
    test::TempDir dir;
    const fs::path svg = test::writeSvg(dir.path(), "p.svg", 8, 8, "#336699");
    RasterCache cache(dir.path() / "cache");
    EXPECT_EQ(cache.load(svg.string(), 8, 8), nullptr);

    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xff336699u);
    static_cast<uint32_t*>(s->pixels)[3] = 0x80ff0000u;
    cache.store(svg.string(), 8, 4, *s);
    SDL_Surface* back = cache.load(svg.string(), 8, 4);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 8);
    EXPECT_EQ(back->h, 4);
    EXPECT_EQ(pixelAt(*back, 3, 0), 0x80ff0000u);
    EXPECT_EQ(pixelAt(*back, 7, 3), 0xff336699u);
    SDL_FreeSurface(back);
    EXPECT_EQ(cache.load(svg.string(), 16, 8), nullptr);  // another size is another entry

    // An edited picture (new contents, new time) is not served the old pixels.
    test::writeSvg(dir.path(), "p.svg", 8, 8, "#aa0000");
    fs::last_write_time(svg, fs::last_write_time(svg) + std::chrono::seconds(5));
    EXPECT_EQ(cache.load(svg.string(), 8, 4), nullptr);
    SDL_FreeSurface(s);
}

TEST(RasterCache, ADamagedEntryIsIgnored) {
    test::TempDir dir;
    const fs::path svg = test::writeSvg(dir.path(), "p.svg", 8, 8, "#336699");
    RasterCache cache(dir.path() / "cache");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    cache.store(svg.string(), 8, 8, *s);
    SDL_FreeSurface(s);
    for (const auto& e : fs::directory_iterator(dir.path() / "cache")) fs::resize_file(e.path(), 20);
    EXPECT_EQ(cache.load(svg.string(), 8, 8), nullptr);
}

}  // namespace
}  // namespace pb
