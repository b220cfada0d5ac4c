// Screenshots as PNG: what is read back is what was saved, with or without alpha, whether
// written at once or while the run goes on.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "platform/sdl/Screenshot.h"
#include "tests/support/Harness.h"

namespace pb {
namespace {

FramePixels pattern(uint8_t alpha) {
    FramePixels f{7, 5, {}};
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            f.rgba.insert(f.rgba.end(), {uint8_t(x * 30), uint8_t(y * 50), uint8_t(x * y), uint8_t(y == 2 ? alpha : 255)});
    return f;
}

FramePixels readBack(const std::filesystem::path& file) {
    FramePixels out;
    SDL_Surface* png = IMG_Load(file.string().c_str());
    if (!png) return out;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    out.width = rgba->w;
    out.height = rgba->h;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        out.rgba.insert(out.rgba.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
    return out;
}

TEST(Screenshot, WhatIsReadBackIsWhatWasSaved) {
    test::TempDir dir;
    ScreenshotWriter later;
    for (const uint8_t alpha : {uint8_t(255), uint8_t(90)}) {
        const FramePixels f = pattern(alpha);
        const auto now = dir.path() / fmt::format("now-{}.png", alpha);
        const auto written = dir.path() / "later" / fmt::format("later-{}.png", alpha);
        ASSERT_TRUE(savePng(f, now));
        ASSERT_TRUE(later.save(f, written));
        ASSERT_TRUE(later.finish());
        for (const auto& file : {now, written}) {
            const FramePixels back = readBack(file);
            EXPECT_EQ(back.width, f.width);
            EXPECT_EQ(back.height, f.height);
            EXPECT_EQ(back.rgba, f.rgba) << file;
        }
    }
}

TEST(Screenshot, AFileThatCannotBeMadeFailsAtOnce) {
    test::TempDir dir;
    const auto file = dir.path() / "a.png";
    ASSERT_TRUE(savePng(pattern(255), file));
    ScreenshotWriter later;
    EXPECT_FALSE(later.save(pattern(255), file / "inside-a-file.png"));
    EXPECT_FALSE(later.save(FramePixels{}, dir.path() / "empty.png"));
    EXPECT_TRUE(later.finish());
}

}  // namespace
}  // namespace pb
