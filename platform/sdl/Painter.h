// Painter: the few drawing primitives the world renderer needs, given in the engine's screen
// pixels (origin at the lower-left of the window, y up) and drawn onto an SDL renderer, whose
// pixels run top-down. Shapes are quads rather than rectangles so that rotated and squashed
// widgets (a card turning) draw as they are placed.
#pragma once

#include <cstdint>
#include <span>

#include "platform/core/Math.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Color;
struct SDL_Rect;

namespace pb {

// Four corners in screen pixels: the lower-left, lower-right, upper-right and upper-left
// corner of what is drawn, as seen in its own space.
struct Quad {
    Vec2 p[4];

    // Axis-aligned bounds.
    Rect bounds() const;
    // Lengths of the lower and left edges (the drawn width and height in pixels).
    Vec2 extent() const;
};

class Painter {
public:
    explicit Painter(SDL_Renderer& renderer);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    SDL_Renderer& renderer() const { return *renderer_; }
    // The height of the renderer's output in pixels, for turning y-up into y-down.
    void setOutputHeight(int h) { outputHeight_ = h; }
    // For a software renderer drawing into `surface` (RGB888 or ARGB8888; any other is left to
    // SDL): pictures of streaming ARGB8888 textures copied at their own size are blended into
    // it here, several times faster than SDL does.
    void copyPicturesInto(SDL_Surface* surface);
    // How many copies it made itself so far.
    uint64_t copiedIntoSurface() const { return copied_; }

    void fill(const Quad& q, Color c);
    // A texture (or the part of it between uv0 and uv1, with v running upward) over the quad,
    // tinted by c. With pixelExact, a quad that is upright and within a pixel or two of the
    // texture's own size draws the texture unscaled on whole pixels: text stays crisp.
    void texture(SDL_Texture* t, const Quad& q, Color c, Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1},
                 bool pixelExact = false);
    // A line `width` pixels thick through the points, with round joints and ends.
    void polyline(std::span<const Vec2> points, float width, Color c);
    void disc(Vec2 centre, float radius, Color c);

private:
    bool exactCopy(SDL_Texture* t, const Quad& q, Color c);
    SDL_Rect pixelRect(const Quad& q) const;
    bool copyRect(SDL_Texture* t, const Quad& q, SDL_Color c, Vec2 uv0, Vec2 uv1);
    bool copyIntoSurface(SDL_Texture* t, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color c);

    SDL_Renderer* renderer_;
    // A white texel that solid colour is drawn with, on renderers other than the software one.
    SDL_Texture* solid_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    uint64_t copied_ = 0;
    int outputHeight_ = 0;
};

}  // namespace pb
