// OffscreenTarget: a picture in memory that the game's renderer draws into, for tools that draw
// without a window (the contact sheet, the SVG preview): SDL's software renderer over a surface
// of its own. Besides what the painter and the caches draw on renderer(), it fills and clips
// rects given in pixels from the top-left, and reads the picture back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "platform/sdl/Screenshot.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace pb {

// A rect of whole pixels, from the top-left corner of a picture.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// A colour given in 8-bit channels.
constexpr Color rgb8(int r, int g, int b, int a = 255) {
    return {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, float(a) / 255.0f};
}

class OffscreenTarget {
public:
    // An opaque picture (no alpha channel) of width x height pixels. On failure ok() is false
    // and error() says why.
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    // What the painter and the picture and text caches draw with; only while ok().
    SDL_Renderer& renderer() const { return *renderer_; }

    void clear(Color c);
    void fill(const PixelRect& r, Color c);
    // Later drawing keeps inside `r`; nullopt lifts the clip.
    void clip(std::optional<PixelRect> r);
    // Everything drawn so far (pending drawing is finished first); empty on failure (logged).
    FramePixels pixels();

private:
    void setColour(Color c);

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string error_;
};

}  // namespace pb
