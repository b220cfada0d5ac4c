/*
 * Stores rasterised pictures as one file each, named by a hash of the source file's identity and
 * the size asked for. Loading checks the header, the file's length and the pixel checksum before
 * it returns a surface, and deletes an entry that fails. Storing writes a part file, renames it
 * into place and then brings the running byte count up to date, which may lead to pruning. The
 * mutex guards only that count and the pruning; reading and writing entries relies on the rename
 * instead.
 */
#include "platform/sdl/RasterCache.h"

#include <SDL2/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <system_error>
#include <vector>

#include <fmt/format.h>

namespace pb {

namespace fs = std::filesystem;

namespace {
constexpr uint32_t kMagic = 0x32524250;  // "PBR2"
constexpr const char* kExtension = ".argb";
constexpr const char* kPartExtension = ".part";  // an entry being written
constexpr auto kAbandonedAfter = std::chrono::minutes(10);

// Written to disk just as it lies in memory, 24 bytes with no padding. A change of layout needs
// another kMagic, so that load refuses the entries written before it.
struct Header {
    uint32_t magic;
    uint32_t width;
    uint32_t height;
    uint32_t unused;
    uint64_t checksum;  // of the pixels
};

// A word at a time: a 1280 x 800 entry is checked in well under a millisecond.
uint64_t checksum(const unsigned char* bytes, size_t size) {
    // The size goes into the starting value, so the same leading bytes at another length give
    // another sum.
    uint64_t h = 0xcbf29ce484222325ull ^ size;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t w;
        // Copied rather than read through a cast pointer, which would need aligned bytes.
        std::memcpy(&w, bytes + i, 8);
        h = (h ^ w) * 0x100000001b3ull;
        h ^= h >> 29;
    }
    for (; i < size; ++i) h = (h ^ bytes[i]) * 0x100000001b3ull;
    return h;
}

// A file that cannot be measured counts as 0 bytes, which load takes as a mismatch and the
// folder's total leaves out.
uint64_t sizeOf(const fs::path& p) {
    std::error_code ec;
    const auto n = fs::file_size(p, ec);
    return ec ? 0 : n;
}
}  // namespace

RasterCache::RasterCache(fs::path folder, uint64_t limitBytes) : folder_(std::move(folder)), limit_(limitBytes) {}

fs::path RasterCache::defaultFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return fs::path(xdg) / "picturebook" / "pictures";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".cache" / "picturebook" / "pictures";
    // With neither variable set the path is empty, and an empty folder turns load and store into
    // no-ops.
    return {};
}

// Gives an empty path when the source file cannot be examined, and both callers then give up. The
// size in the key is the one asked for, not the one drawn: a request for 640 x 0 has its own
// entry, apart from 640 x 400.
fs::path RasterCache::entryFor(const std::string& svg, int width, int height) const {
    std::error_code ec;
    const auto size = fs::file_size(svg, ec);
    if (ec) return {};
    const auto stamp = fs::last_write_time(svg, ec).time_since_epoch().count();
    if (ec) return {};
    const size_t key = std::hash<std::string>{}(fmt::format("{}|{}|{}|{}x{}", svg, size, stamp, width, height));
    return folder_ / fmt::format("{:016x}{}", key, kExtension);
}

SDL_Surface* RasterCache::load(const std::string& svg, int width, int height) const {
    if (folder_.empty()) return nullptr;
    const fs::path entry = entryFor(svg, width, height);
    if (entry.empty()) return nullptr;
    std::ifstream in(entry, std::ios::binary);
    if (!in) return nullptr;
    Header h{};
    const auto fileSize = sizeOf(entry);
    // The rasteriser rounds a scaled side up: 1200 pixels drawn 640 wide come out 641.
    const auto sized = [](uint32_t kept, int asked) { return int(kept) == asked || int(kept) == asked + 1; };
    // The conditions run in order, so the header's fields are looked at only once it was read
    // whole. The limit of 8192 a side bounds the surface made from a damaged header. The file must
    // have the exact length: 640 x 400 needs 24 + 1024000 = 1024024 bytes.
    const bool fits = in.read(reinterpret_cast<char*>(&h), sizeof h) && h.magic == kMagic && h.width > 0 &&
                      h.height > 0 && h.width <= 8192 && h.height <= 8192 && sized(h.width, width) &&
                      (height == 0 || sized(h.height, height)) &&
                      fileSize == sizeof h + uint64_t(h.width) * h.height * 4;
    SDL_Surface* s =
        fits ? SDL_CreateRGBSurfaceWithFormat(0, int(h.width), int(h.height), 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    bool ok = s != nullptr;
    if (ok) {
        const size_t row = size_t(h.width) * 4;
        auto* pixels = static_cast<unsigned char*>(s->pixels);
        // Rows are packed in the file; a surface's rows usually are too.
        if (size_t(s->pitch) == row) {
            ok = bool(in.read(reinterpret_cast<char*>(pixels), std::streamsize(row * h.height)));
            ok = ok && checksum(pixels, row * h.height) == h.checksum;
        } else {
            // With padding at the end of the surface's rows, the pixels are read packed first,
            // because the checksum was taken over packed rows.
            std::vector<unsigned char> packed(row * h.height);
            ok = bool(in.read(reinterpret_cast<char*>(packed.data()), std::streamsize(packed.size())));
            ok = ok && checksum(packed.data(), packed.size()) == h.checksum;
            for (uint32_t y = 0; ok && y < h.height; ++y)
                std::memcpy(pixels + size_t(y) * size_t(s->pitch), packed.data() + y * row, row);
        }
    }
    in.close();
    std::error_code ec;
    if (!ok) {
        // Damaged: never read again; the picture is rasterised and stored afresh.
        if (s) SDL_FreeSurface(s);
        fs::remove(entry, ec);
        return nullptr;
    }
    // Read now: the last to be deleted when the folder is pruned.
    fs::last_write_time(entry, fs::file_time_type::clock::now(), ec);
    return s;
}

void RasterCache::store(const std::string& svg, int width, int height, SDL_Surface& argb) const {
    // Another pixel format is turned away, since load always makes an ARGB8888 surface from the
    // bytes.
    if (folder_.empty() || argb.format->format != SDL_PIXELFORMAT_ARGB8888) return;
    const fs::path entry = entryFor(svg, width, height);
    if (entry.empty()) return;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    const size_t row = size_t(argb.w) * 4;
    // The rows are packed without the surface's padding, whose bytes would otherwise reach the
    // file and the checksum.
    std::vector<unsigned char> packed(row * size_t(argb.h));
    for (int y = 0; y < argb.h; ++y)
        std::memcpy(packed.data() + size_t(y) * row, static_cast<const unsigned char*>(argb.pixels) + size_t(y) * size_t(argb.pitch),
                    row);
    const Header h{kMagic, uint32_t(argb.w), uint32_t(argb.h), 0, checksum(packed.data(), packed.size())};
    // Written beside and renamed, so a reader never sees half an entry.
    // Named by process and thread: two may store the same entry at once.
    const fs::path part = entry.string() + fmt::format(".{}.{}{}", getpid(), fmt::ptr(&packed), kPartExtension);
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(packed.data()), std::streamsize(packed.size()));
        if (!out) {
            out.close();
            fs::remove(part, ec);
            return;
        }
    }
    // Both names are in the same folder, so the rename swaps the entry in one step, replacing one
    // already there. A reader that has the old file open goes on reading the old contents.
    fs::rename(part, entry, ec);
    if (ec) {
        fs::remove(part, ec);
        return;
    }
    std::lock_guard lock(mutex_);
    // The count is unknown until the first store, which therefore prunes even in a small folder,
    // just to get a total.
    if (bytes_) *bytes_ += sizeof h + packed.size();
    if (!bytes_ || *bytes_ > limit_) prune();
}

uint64_t RasterCache::folderBytes() const {
    uint64_t total = 0;
    std::error_code ec;
    // A folder that is missing or cannot be read ends the loop at once and gives 0.
    for (auto e = fs::directory_iterator(folder_, ec); !ec && e != fs::directory_iterator(); e.increment(ec))
        if (e->path().extension() == kExtension) total += sizeOf(e->path());
    return total;
}

// The caller holds mutex_, since bytes_ is set here. The folder is listed anew each time, so
// entries stored by other processes are counted too.
void RasterCache::prune() const {
    struct Entry {
        fs::file_time_type time;
        uint64_t bytes;
        fs::path path;
    };
    std::vector<Entry> entries;
    uint64_t total = 0;
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (auto e = fs::directory_iterator(folder_, ec); !ec && e != fs::directory_iterator(); e.increment(ec)) {
        std::error_code fe;
        // An entry being written takes milliseconds; one left by a process that ended while
        // writing it would stay for ever.
        if (e->path().extension() == kPartExtension) {
            const auto time = fs::last_write_time(e->path(), fe);
            if (!fe && now - time > kAbandonedAfter) fs::remove(e->path(), fe);
            continue;
        }
        if (e->path().extension() != kExtension) continue;
        const auto time = fs::last_write_time(e->path(), fe);
        const uint64_t bytes = sizeOf(e->path());
        // The entry may have been deleted by another process since it was listed; without a time
        // it could not be sorted.
        if (fe) continue;
        entries.push_back({time, bytes, e->path()});
        total += bytes;
    }
    if (total > limit_) {
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.time < b.time; });
        // Down to three quarters, so that the next stores do not prune again at once.
        const uint64_t target = limit_ / 4 * 3;
        // With the default limit of 256 MiB, deleting stops once 192 MiB or less are left.
        for (const Entry& e : entries) {
            if (total <= target) break;
            std::error_code re;
            // Only a file this call really deleted lowers the total.
            if (fs::remove(e.path, re)) total -= e.bytes;
        }
    }
    bytes_ = total;
}

}  // namespace pb
