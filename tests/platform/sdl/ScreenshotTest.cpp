// Screenshots as PNG: what is read back is what was saved, with or without alpha, whether
// written at once or while the run goes on; a frame read from a software renderer's surface.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/sdl/PngEncoder.h"
#include "platform/sdl/Screenshot.h"
#include "tests/support/Harness.h"

namespace pb {
namespace {

// These tests send known pixels out through each way of making a PNG and compare them with what
// SDL_image decodes. A small frame goes through savePng and ScreenshotWriter, a larger one through
// encodePng, and readBack turns each file into unpadded RGBA rows, so whole vectors can be
// compared. A save that goes on during the run must be ended with finish before its file is read.
// The surface test writes no file: it compares a direct read of the pixels with a read through the
// renderer.
FramePixels pattern(uint8_t alpha) {
    FramePixels f{7, 5, {}};
    // No product here passes 255 (red ends at 180, green at 200, blue at 24), so swapped axes or
    // channels show up. Row 2 alone takes the given alpha, which makes 255 a wholly opaque frame.
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            f.rgba.insert(f.rgba.end(), {uint8_t(x * 30), uint8_t(y * 50), uint8_t(x * y), uint8_t(y == 2 ? alpha : 255)});
    return f;
}

FramePixels readBack(const std::filesystem::path& file) {
    FramePixels out;
    SDL_Surface* png = IMG_Load(file.string().c_str());
    // An unreadable file gives an empty frame, so the caller's size checks fail instead of a null
    // surface being used.
    if (!png) return out;
    // RGBA32 means bytes in the order R, G, B, A on either endianness, and a PNG stored without
    // alpha gets 255 here.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    out.width = rgba->w;
    out.height = rgba->h;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are found by pitch, which may be more than w * 4; only the pixels are copied,
        // without the padding.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        out.rgba.insert(out.rgba.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
    return out;
}

TEST(Screenshot, WhatIsReadBackIsWhatWasSaved) {
    test::TempDir dir;
    // One writer serves both passes, so it has to accept a save after an earlier finish.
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

// Compressed in one band or in several side by side, a file reads back as the pixels it was
// made from, with alpha and without.
TEST(Screenshot, AFileCompressedInBandsReadsBackWhole) {
    test::TempDir dir;
    // 301 by 517 is 622,468 bytes of RGBA. Alpha runs from 56 to 255 and colours wrap at 256.
    FramePixels f{301, 517, {}};
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            f.rgba.insert(f.rgba.end(), {uint8_t(x), uint8_t(y), uint8_t(x * y / 7), uint8_t(255 - (x + y) % 200)});
    FramePixels opaque = f;
    // A file written without alpha reads back as 255, so that case needs its own expected pixels.
    for (size_t i = 3; i < opaque.rgba.size(); i += 4) opaque.rgba[i] = 255;
    for (const bool alpha : {true, false})
        for (const int threads : {1, 4}) {
            SCOPED_TRACE(fmt::format("alpha {}, {} threads", alpha, threads));
            const FramePixels& want = alpha ? f : opaque;
            const PngBytes png = encodePng(want.rgba.data(), want.width, want.height, alpha, threads);
            ASSERT_TRUE(png.error.empty()) << png.error;
            const auto file = dir.path() / fmt::format("band-{}-{}.png", alpha, threads);
            // The stream is a temporary, closed at the end of this statement and so before the
            // file is read.
            std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.bytes.data()),
                                                        std::streamsize(png.bytes.size()));
            const FramePixels back = readBack(file);
            EXPECT_EQ(back.width, want.width);
            EXPECT_EQ(back.height, want.height);
            EXPECT_TRUE(back.rgba == want.rgba);
        }
    // A width of zero must come back as an error text, even though the pixel pointer is valid.
    EXPECT_FALSE(encodePng(f.rgba.data(), 0, 3, true, 4).error.empty());
}

// What a software renderer drew, read from its surface, is what SDL reads back, in each format
// the surface may have (the general conversion included).
TEST(Screenshot, ASurfaceReadsBackAsTheRendererDoes) {
    for (const Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 9, 6, 32, format);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        // Row i is filled from column i to the right edge, which leaves a staircase of untouched
        // pixels. Row 5, for example, is (200, 100, 175, 155).
        for (int i = 0; i < 6; ++i) {
            SDL_SetRenderDrawColor(renderer, Uint8(i * 40), Uint8(250 - i * 30), Uint8(i * i * 7), Uint8(255 - i * 20));
            const SDL_Rect r{i, i, 9 - i, 1};
            SDL_RenderFillRect(renderer, &r);
        }
        // SDL may hold drawing commands back, and readSurface looks straight at the memory, so
        // they must be carried out first.
        SDL_RenderFlush(renderer);
        const FramePixels direct = readSurface(*surface), read = readFrame(*renderer);
        EXPECT_EQ(direct.width, 9);
        EXPECT_EQ(direct.height, 6);
        EXPECT_EQ(direct.rgba, read.rgba);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
}

TEST(Screenshot, AFileThatCannotBeMadeFailsAtOnce) {
    test::TempDir dir;
    const auto file = dir.path() / "a.png";
    // This makes a.png a regular file, so the path below it can have no directory.
    ASSERT_TRUE(savePng(pattern(255), file));
    ScreenshotWriter later;
    EXPECT_FALSE(later.save(pattern(255), file / "inside-a-file.png"));
    EXPECT_FALSE(later.save(FramePixels{}, dir.path() / "empty.png"));
    // Both failures were told by save itself, and finish doesn't report them a second time.
    EXPECT_TRUE(later.finish());
}

}  // namespace
}  // namespace pb
