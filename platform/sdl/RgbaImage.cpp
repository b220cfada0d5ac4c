/*
 * Wraps one SDL surface that the image owns and frees, and passes on when moved. Pictures that are
 * loaded, rasterised or made blank all end up as RGBA32, so they can be laid over each other and
 * read out alike. A failure on the way leaves a null surface, which the other methods accept as an
 * empty picture.
 */
#include "platform/sdl/RgbaImage.h"

#include <SDL2/SDL.h>

#include <utility>

#include "platform/sdl/ImageLibrary.h"

namespace pb {

namespace {

// Every image of a file is kept as RGBA32, the covers' format.
SDL_Surface* asRgba(SDL_Surface* s) {
    // Takes over the surface it is given: the original is freed whether or not the conversion
    // works, and null passes through.
    if (!s) return nullptr;
    SDL_Surface* out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return out;
}

}  // namespace

RgbaImage::~RgbaImage() { SDL_FreeSurface(surface_); }

RgbaImage::RgbaImage(RgbaImage&& other) noexcept : surface_(std::exchange(other.surface_, nullptr)) {}

RgbaImage& RgbaImage::operator=(RgbaImage&& other) noexcept {
    if (this != &other) {
        SDL_FreeSurface(surface_);
        surface_ = std::exchange(other.surface_, nullptr);
    }
    return *this;
}

RgbaImage RgbaImage::blank(int width, int height) {
    return RgbaImage(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
}

RgbaImage RgbaImage::svg(const std::filesystem::path& file, int width, int height) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) return {};
    SDL_Surface* s = loadSvg(rw, width, height);
    SDL_RWclose(rw);
    return RgbaImage(asRgba(s));
}

RgbaImage RgbaImage::png(const std::filesystem::path& file) {
    return RgbaImage(asRgba(loadImage(SDL_RWFromFile(file.string().c_str(), "rb"))));
}

int RgbaImage::width() const { return surface_ ? surface_->w : 0; }
int RgbaImage::height() const { return surface_ ? surface_->h : 0; }

void RgbaImage::draw(const RgbaImage& top, int x, int y, bool blend) {
    if (!surface_ || !top.surface_) return;
    // The mode is set on the surface of `top` and stays there, even though `top` is const. Each
    // draw sets it again, so an earlier choice does not carry over.
    SDL_SetSurfaceBlendMode(top.surface_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_Rect at{x, y, top.surface_->w, top.surface_->h};
    SDL_BlitSurface(top.surface_, nullptr, surface_, &at);
}

FramePixels RgbaImage::pixels() const {
    FramePixels out;
    if (!surface_) return out;
    out.rgba.resize(size_t(surface_->w) * size_t(surface_->h) * 4);
    // Converts even from RGBA32, because this also drops any padding between rows. A surface of
    // another 32-bit format, such as text, comes out in the same byte order.
    if (SDL_ConvertPixels(surface_->w, surface_->h, surface_->format->format, surface_->pixels, surface_->pitch,
                          SDL_PIXELFORMAT_RGBA32, out.rgba.data(), surface_->w * 4) != 0) {
        out.rgba.clear();
        return out;
    }
    out.width = surface_->w;
    out.height = surface_->h;
    return out;
}

bool RgbaImage::savePng(const std::filesystem::path& file) const {
    // The qualified name is needed: inside the class, savePng alone would find this member and not
    // the free function.
    return pb::savePng(pixels(), file);
}

std::string sdlError() { return SDL_GetError(); }

}  // namespace pb
