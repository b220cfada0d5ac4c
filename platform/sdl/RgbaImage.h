// RgbaImage: a picture in memory, 8 bits a channel with alpha, for tools that compose pictures
// without a renderer (the covers) and for reading back what they wrote: an SVG rasterised at a
// size, a PNG file, pictures laid over each other, written as PNG. An image that could not be
// made is empty, and SDL's last error says why.
#pragma once

#include <filesystem>
#include <string>

#include "platform/sdl/Screenshot.h"

struct SDL_Surface;

namespace pb {

class RgbaImage {
public:
    RgbaImage() = default;
    ~RgbaImage();
    RgbaImage(RgbaImage&& other) noexcept;
    RgbaImage& operator=(RgbaImage&& other) noexcept;
    RgbaImage(const RgbaImage&) = delete;
    RgbaImage& operator=(const RgbaImage&) = delete;

    // Transparent black.
    static RgbaImage blank(int width, int height);
    // The SVG file rasterised at width x height.
    static RgbaImage svg(const std::filesystem::path& file, int width, int height);
    static RgbaImage png(const std::filesystem::path& file);

    bool empty() const { return surface_ == nullptr; }
    int width() const;
    int height() const;

    // `top` laid over this picture with its top-left corner at x, y (clipped to this picture):
    // blended by its alpha, or with its pixels copied as they are.
    void draw(const RgbaImage& top, int x, int y, bool blend = true);
    // The pixels, rows from the top; empty for an empty image.
    FramePixels pixels() const;
    // Writes a PNG file, creating its folder; false (logged) on failure.
    bool savePng(const std::filesystem::path& file) const;

private:
    // Text comes as a surface of SDL_ttf's, 32 bits a pixel.
    friend class TrueTypeFont;
    explicit RgbaImage(SDL_Surface* surface) : surface_(surface) {}

    SDL_Surface* surface_ = nullptr;
};

// SDL's message for the last thing that failed.
std::string sdlError();

}  // namespace pb
