/*
 * Turns a picture file into an owned SDL surface, or into an error text when there is none. The
 * pixels pass through ARGB first, because the opacity scan reads that layout, and are reordered to
 * ABGR last if asked. The disk cache serves SVGs only: a hit skips rasterising, a miss is stored
 * afterwards.
 */
#include "platform/sdl/DecodedPicture.h"

#include <SDL2/SDL.h>

#include <utility>

#include "platform/sdl/ImageLibrary.h"
#include "platform/sdl/RasterCache.h"

namespace pb {

namespace {

// Every pixel fully opaque (backgrounds usually are).
bool isOpaque(const SDL_Surface& s) {
    if (!s.format->Amask) return true;
    // Other formats with alpha are not scanned and count as not opaque.
    if (s.format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    for (int y = 0; y < s.h; ++y) {
        // The pitch is in bytes and may exceed w * 4, so the row is found before the cast to
        // pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
        for (int x = 0; x < s.w; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}

}  // namespace

DecodedPicture::~DecodedPicture() {
    if (surface_) SDL_FreeSurface(surface_);
}

// The source is left with null, so only one of the two frees the surface.
DecodedPicture::DecodedPicture(DecodedPicture&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)), opaque_(other.opaque_), error_(std::move(other.error_)) {}

DecodedPicture& DecodedPicture::operator=(DecodedPicture&& other) noexcept {
    if (this != &other) {
        if (surface_) SDL_FreeSurface(surface_);
        surface_ = std::exchange(other.surface_, nullptr);
        opaque_ = other.opaque_;
        error_ = std::move(other.error_);
    }
    return *this;
}

// Four bytes a pixel: 100 x 50 gives 20000.
size_t DecodedPicture::bytes() const { return surface_ ? size_t(surface_->w) * size_t(surface_->h) * 4 : 0; }

DecodedPicture DecodedPicture::decode(const std::string& path, bool svg, int width, int height,
                                      const RasterCache* disk, PixelOrder order) {
    DecodedPicture out;
    // Opened even when the cache could answer, so a missing file is an error despite a stored
    // raster.
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        out.error_ = SDL_GetError();
        return out;
    }
    SDL_Surface* surface = nullptr;
    bool fromDisk = false;
    if (svg && disk) {
        surface = disk->load(path, width, height);
        fromDisk = surface != nullptr;
    }
    if (fromDisk) {
        SDL_RWclose(rw);
    } else if (svg) {
        surface = loadSvg(rw, width, height);
        SDL_RWclose(rw);
    } else {
        surface = loadImage(rw);
    }
    if (!surface) {
        out.error_ = SDL_GetError();
        return out;
    }
    // SVGs come as ABGR; SDL's software blitter has its fast blending path for ARGB only.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        // If the conversion fails, the surface goes on in its own format.
        if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
            SDL_FreeSurface(surface);
            surface = argb;
        }
    }
    // Stored before the ABGR step, so the requested order does not affect what the cache receives.
    if (svg && disk && !fromDisk) disk->store(path, width, height, *surface);
    // Must precede the reordering: isOpaque would answer false for any ABGR surface.
    out.opaque_ = isOpaque(*surface);
    if (order == PixelOrder::Abgr) {
        if (SDL_Surface* abgr = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0)) {
            SDL_FreeSurface(surface);
            surface = abgr;
        }
    }
    out.surface_ = surface;
    return out;
}

}  // namespace pb
