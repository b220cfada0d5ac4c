// SurfaceBlend: a picture copied unscaled into a software renderer's surface, tinted and
// blended as SDL does it, four pixels at a time. SDL's own blitters take a pixel at a time
// for blended copies and a general path for tinted or translucent ones: a screenshot's
// pictures took most of its drawing time there.
#pragma once

#include <cstdint>

struct SDL_Surface;

namespace pb {

// Multipliers of a copy's channels, 255 for none.
struct Tint {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool none() const { return r == 255 && g == 255 && b == 255 && a == 255; }
};

// Copies w x h pixels from `from` (ARGB8888, rows `fromPitch` bytes apart) to x, y of `to`
// (RGB888 or ARGB8888), over what is there by their alpha when `blend`. The rectangle lies
// inside `to`: the caller clips.
void blendInto(SDL_Surface& to, int x, int y, const uint32_t* from, int fromPitch, int w, int h, Tint tint, bool blend);

}  // namespace pb
