#include "platform/sdl/RasterCache.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <system_error>

#include <fmt/format.h>

namespace pb {

namespace fs = std::filesystem;

namespace {
constexpr uint32_t kMagic = 0x50425243;  // "PBRC"

struct Header {
    uint32_t magic;
    uint32_t width;
    uint32_t height;
};
}  // namespace

RasterCache::RasterCache(fs::path folder) : folder_(std::move(folder)) {}

fs::path RasterCache::defaultFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return fs::path(xdg) / "picturebook" / "pictures";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".cache" / "picturebook" / "pictures";
    return {};
}

fs::path RasterCache::entryFor(const std::string& svg, int width, int height) const {
    std::error_code ec;
    const auto size = fs::file_size(svg, ec);
    if (ec) return {};
    const auto stamp = fs::last_write_time(svg, ec).time_since_epoch().count();
    if (ec) return {};
    const size_t key = std::hash<std::string>{}(fmt::format("{}|{}|{}|{}x{}", svg, size, stamp, width, height));
    return folder_ / fmt::format("{:016x}.argb", key);
}

SDL_Surface* RasterCache::load(const std::string& svg, int width, int height) const {
    if (folder_.empty()) return nullptr;
    const fs::path entry = entryFor(svg, width, height);
    if (entry.empty()) return nullptr;
    std::ifstream in(entry, std::ios::binary);
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h) || h.magic != kMagic || h.width == 0 || h.height == 0 ||
        h.width > 8192 || h.height > 8192)
        return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, int(h.width), int(h.height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    const size_t row = size_t(h.width) * 4;
    for (uint32_t y = 0; y < h.height; ++y)
        if (!in.read(static_cast<char*>(s->pixels) + size_t(y) * size_t(s->pitch), std::streamsize(row))) {
            SDL_FreeSurface(s);
            return nullptr;
        }
    return s;
}

void RasterCache::store(const std::string& svg, int width, int height, SDL_Surface& argb) const {
    if (folder_.empty() || argb.format->format != SDL_PIXELFORMAT_ARGB8888) return;
    const fs::path entry = entryFor(svg, width, height);
    if (entry.empty()) return;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    // Written beside and renamed, so a reader never sees half an entry.
    const fs::path part = entry.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        const Header h{kMagic, uint32_t(argb.w), uint32_t(argb.h)};
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        const size_t row = size_t(argb.w) * 4;
        for (int y = 0; y < argb.h; ++y)
            out.write(static_cast<const char*>(argb.pixels) + size_t(y) * size_t(argb.pitch), std::streamsize(row));
        if (!out) {
            out.close();
            fs::remove(part, ec);
            return;
        }
    }
    fs::rename(part, entry, ec);
    if (ec) fs::remove(part, ec);
}

}  // namespace pb
