// DecodedPicture: a picture file turned into pixels that are ready to become a texture: a PNG
// at its own size, an SVG rasterised at a chosen size (or read back from the disk cache and
// kept there when it was not), in the byte order its texture takes fastest, with a note of
// whether every pixel is opaque. Plain CPU work that needs no renderer, so it may run on any
// thread.
#pragma once

#include <string>

struct SDL_Surface;

namespace pb {

class RasterCache;

// ARGB8888 suits SDL's software renderer (its fast blending path); an OpenGL renderer takes
// ABGR8888 (bytes R, G, B, A) four times faster than ARGB, which it reorders on upload.
enum class PixelOrder { Argb, Abgr };

class DecodedPicture {
public:
    DecodedPicture() = default;
    ~DecodedPicture();
    DecodedPicture(DecodedPicture&& other) noexcept;
    DecodedPicture& operator=(DecodedPicture&& other) noexcept;
    DecodedPicture(const DecodedPicture&) = delete;
    DecodedPicture& operator=(const DecodedPicture&) = delete;

    // An SVG is rasterised at width x height (0 for a side: the picture's proportions decide);
    // a PNG ignores the size. `disk` may be null.
    static DecodedPicture decode(const std::string& path, bool svg, int width, int height, const RasterCache* disk,
                                 PixelOrder order = PixelOrder::Argb);

    SDL_Surface* surface() const { return surface_; }
    bool ok() const { return surface_ != nullptr; }
    bool opaque() const { return opaque_; }
    // Why there is no surface.
    const std::string& error() const { return error_; }
    // Bytes of its pixels (what its texture will take).
    size_t bytes() const;

private:
    SDL_Surface* surface_ = nullptr;
    bool opaque_ = false;
    std::string error_;
};

}  // namespace pb
