// SVG rasterisations kept between runs: read back exactly, not after the picture changed, never
// when damaged, and within a size limit that half-written entries of ended processes do not
// escape.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>

#include "platform/sdl/DecodedPicture.h"
#include "platform/sdl/PictureCache.h"
#include "platform/sdl/RasterCache.h"
#include "tests/platform/sdl/RenderFixtures.h"
#include "tests/support/Harness.h"

namespace pb {
namespace {

namespace fs = std::filesystem;

// Stores small surfaces under an SVG's path and a size, loads them again, and compares pixels,
// file sizes or null results. Some tests call RasterCache directly; others go through
// DecodedPicture or a PictureCache drawing to a software renderer, so an entry is used as a real
// draw would use it. Each test works in its own temporary folder, and the cache folder inside it
// is the state that passes from one cache object to the next. Several tests alter files there
// behind the cache's back, between a store and a load.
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
    // One half-transparent pixel among opaque ones shows whether alpha and position survive the
    // trip; a uniform surface would hide a shifted row.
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
    // Both fills are seven characters long, so the edited file has the same length as before, and
    // two writes this close together can share a timestamp. Moving the time five seconds ahead
    // makes the change certain to show.
    fs::last_write_time(svg, fs::last_write_time(svg) + std::chrono::seconds(5));
    EXPECT_EQ(cache.load(svg.string(), 8, 4), nullptr);
    SDL_FreeSurface(s);
}

// 1200 pixels scaled to 640 come out 641 wide: kept under the size asked for, and read back.
TEST(RasterCache, APictureRoundedUpAPixelIsReadBack) {
    test::TempDir dir;
    const std::string svg = test::writeSvg(dir.path(), "wide.svg", 1200, 900, "#336699");
    RasterCache disk(dir.path() / "cache");
    const DecodedPicture first = DecodedPicture::decode(svg, true, 640, 0, &disk, PixelOrder::Argb);
    ASSERT_TRUE(first.ok());
    ASSERT_EQ(first.surface()->w, 641);
    // The lookup uses the width asked for, 640, and the height 0 given to decode, not the 641 x
    // 481 that came out. A width of 639 must still miss, so the extra pixel is no loose match on
    // size.
    SDL_Surface* back = disk.load(svg, 640, 0);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 641);
    EXPECT_EQ(back->h, 481);
    SDL_FreeSurface(back);
    EXPECT_EQ(disk.load(svg, 639, 0), nullptr);
}

TEST(RasterCache, ADamagedEntryIsIgnored) {
    test::TempDir dir;
    const fs::path svg = test::writeSvg(dir.path(), "p.svg", 8, 8, "#336699");
    RasterCache cache(dir.path() / "cache");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    cache.store(svg.string(), 8, 8, *s);
    SDL_FreeSurface(s);
    // Twenty bytes is less than the 24 that the size limit test counts per entry besides its
    // pixels.
    for (const auto& e : fs::directory_iterator(dir.path() / "cache")) fs::resize_file(e.path(), 20);
    EXPECT_EQ(cache.load(svg.string(), 8, 8), nullptr);
}

// EXPECT is used because gtest's fatal ASSERT macros need a function returning void. An empty
// folder fails the test and yields an empty path instead of calling front() on an empty vector.
fs::path onlyEntry(const fs::path& folder) {
    std::vector<fs::path> entries;
    for (const auto& e : fs::directory_iterator(folder)) entries.push_back(e.path());
    EXPECT_EQ(entries.size(), 1u);
    return entries.empty() ? fs::path() : entries.front();
}

// The colour a picture is drawn in by a cache of its own (as in a new run).
uint32_t drawnColour(const Picture& pic, const fs::path& folder, uint64_t& rasterised) {
    // Declared before the cache so that it is destroyed after it: the cache's textures belong to
    // this renderer.
    test::SoftwareTarget target;
    PictureCache cache(*target.renderer);
    cache.useDiskCache(folder);
    SDL_Texture* t = cache.texture(pic, {16, 16});
    // Without a texture the result is 0, which matches no colour expected here, and the caller's
    // count stays as it was.
    if (!t) return 0;
    SDL_RenderCopy(target.renderer, t, nullptr, nullptr);
    // SDL may queue draw commands, so they are flushed before the surface's pixels are read
    // directly.
    SDL_RenderFlush(target.renderer);
    rasterised = cache.rasterisations();
    return pixelAt(*target.surface, 8, 8) & 0xffffffu;
}

TEST(RasterCache, ADamagedEntryNeverReachesTheScreen) {
    using Damage = std::function<void(const fs::path&)>;
    const std::pair<const char*, Damage> cases[] = {
        {"cut short", [](const fs::path& e) { fs::resize_file(e, fs::file_size(e) / 2); }},
        {"cut to its header", [](const fs::path& e) { fs::resize_file(e, 20); }},
        {"pixels changed",
         [](const fs::path& e) {
             // Opening for reading and writing together keeps the existing bytes; out alone would
             // truncate the file.
             std::fstream f(e, std::ios::binary | std::ios::in | std::ios::out);
             // Every pixel white, past the header of any version.
             f.seekp(32);
             // The overwritten part has exactly the old length, so the file size gives no hint of
             // this damage.
             const std::string red(size_t(fs::file_size(e) - 32), char(0xff));
             f.write(red.data(), std::streamsize(red.size()));
         }},
        {"longer", [](const fs::path& e) { std::ofstream(e, std::ios::binary | std::ios::app) << "more"; }},
        {"empty", [](const fs::path& e) { fs::resize_file(e, 0); }},
    };
    for (const auto& [what, damage] : cases) {
        test::TempDir dir;
        const fs::path folder = dir.path() / "cache";
        const auto pic = test::picture(test::writeSvg(dir.path(), "p.svg", 8, 8, "#336699"));
        uint64_t rasterised = 0;
        ASSERT_EQ(drawnColour(*pic, folder, rasterised), 0x336699u) << what;
        const fs::path entry = onlyEntry(folder);
        damage(entry);
        EXPECT_EQ(drawnColour(*pic, folder, rasterised), 0x336699u) << what;
        // The count shows that the SVG was drawn again rather than the entry used.
        EXPECT_EQ(rasterised, 1u) << what;
        // Rasterised afresh and kept again: the next run reads it back.
        RasterCache disk(folder);
        SDL_Surface* back = disk.load(pic->path, 16, 0);
        EXPECT_NE(back, nullptr) << what;
        if (back) SDL_FreeSurface(back);
    }
}

TEST(RasterCache, StaysUnderItsLimitDeletingWhatWasReadLongestAgo) {
    test::TempDir dir;
    const fs::path folder = dir.path() / "cache";
    std::vector<std::string> svgs;
    for (const char* name : {"a.svg", "b.svg", "c.svg", "d.svg"})
        svgs.push_back(test::writeSvg(dir.path(), name, 8, 8, "#336699").string());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    // Three entries fit; a fourth is too many.
    const uint64_t entryBytes = 24 + 8 * 8 * 4;
    // An entry is 24 + 256 = 280 bytes, so the limit is 980: three entries take 840, and a fourth
    // would make 1120.
    RasterCache cache(folder, entryBytes * 3 + entryBytes / 2);
    const auto stamp = fs::file_time_type::clock::now();
    // Stores in quick succession could carry equal times, so each new file is aged by hand. Files
    // aged in an earlier round fall outside the one-minute cut-off and keep their times, which
    // leaves the entries 10, 9 and 8 minutes old.
    for (int i = 0; i < 3; ++i) {
        cache.store(svgs[size_t(i)], 8, 8, *s);
        for (const auto& e : fs::directory_iterator(folder))
            if (fs::last_write_time(e.path()) > stamp - std::chrono::minutes(1))
                fs::last_write_time(e.path(), stamp - std::chrono::minutes(10 - i));
    }
    EXPECT_EQ(cache.folderBytes(), entryBytes * 3);
    // Reading the oldest makes it the newest.
    SDL_Surface* a = cache.load(svgs[0], 8, 8);
    ASSERT_NE(a, nullptr);
    SDL_FreeSurface(a);

    // With the first entry just read, the second is the oldest at 9 minutes; deleting it alone
    // brings 1120 bytes back to 840.
    cache.store(svgs[3], 8, 8, *s);
    EXPECT_LE(cache.folderBytes(), entryBytes * 3);
    const auto kept = [&](size_t i) {
        SDL_Surface* back = cache.load(svgs[i], 8, 8);
        if (back) SDL_FreeSurface(back);
        return back != nullptr;
    };
    EXPECT_TRUE(kept(0));
    EXPECT_FALSE(kept(1));  // read longest ago
    EXPECT_TRUE(kept(3));
    SDL_FreeSurface(s);
}

TEST(RasterCache, AnEntryLeftHalfWrittenByAnEndedProcessIsDeletedWhileOneBeingWrittenIsNot) {
    test::TempDir dir;
    const fs::path folder = dir.path() / "cache";
    fs::create_directories(folder);
    const auto now = fs::file_time_type::clock::now();
    const fs::path abandoned = folder / "0123456789abcdef.argb.4242.0x1.part";
    const fs::path writing = folder / "fedcba9876543210.argb.4343.0x2.part";
    for (const fs::path& p : {abandoned, writing}) std::ofstream(p) << "half an entry";
    // Only this file is aged. The other was written a moment ago, as by a process still at work.
    fs::last_write_time(abandoned, now - std::chrono::hours(1));
    const std::string svg = test::writeSvg(dir.path(), "a.svg", 8, 8, "#336699").string();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);

    RasterCache cache(folder);
    cache.store(svg, 8, 8, *s);
    EXPECT_FALSE(fs::exists(abandoned));
    EXPECT_TRUE(fs::exists(writing));
    SDL_Surface* back = cache.load(svg, 8, 8);
    EXPECT_NE(back, nullptr);
    SDL_FreeSurface(back);
    SDL_FreeSurface(s);
}

}  // namespace
}  // namespace pb
