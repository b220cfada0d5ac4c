/*
 * Draws through a software renderer straight into a surface this object owns. If either cannot be
 * made, renderer_ stays null, and every drawing call then does nothing while pixels() returns an
 * empty frame.
 */
#include "platform/sdl/OffscreenTarget.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace pb {

namespace {

// Clamped before scaling, so out-of-range values cannot wrap: 0.5 gives 127.5, rounded to 128, and
// 1.2 gives 255.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

OffscreenTarget::OffscreenTarget(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        error_ = SDL_GetError();
        return;
    }
}

// The renderer goes first, as it draws into the surface.
OffscreenTarget::~OffscreenTarget() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

// Does not check renderer_; callers do so first.
void OffscreenTarget::setColour(Color c) {
    SDL_SetRenderDrawColor(renderer_, channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}

void OffscreenTarget::clear(Color c) {
    if (!renderer_) return;
    setColour(c);
    SDL_RenderClear(renderer_);
}

void OffscreenTarget::fill(const PixelRect& r, Color c) {
    if (!renderer_) return;
    setColour(c);
    const SDL_Rect rect{r.x, r.y, r.w, r.h};
    SDL_RenderFillRect(renderer_, &rect);
}

void OffscreenTarget::clip(std::optional<PixelRect> r) {
    if (!renderer_) return;
    if (!r) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect rect{r->x, r->y, r->w, r->h};
    SDL_RenderSetClipRect(renderer_, &rect);
}

FramePixels OffscreenTarget::pixels() {
    if (!renderer_) return {};
    SDL_RenderFlush(renderer_);
    return readFrame(*renderer_);
}

}  // namespace pb
