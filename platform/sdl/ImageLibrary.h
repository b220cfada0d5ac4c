// ImageLibrary: SDL_image, loaded when the first picture file is decoded. It brings the PNG,
// JPEG, TIFF and WebP libraries along, and a start whose first frame comes from the disk cache
// of rasterisations needs none of them (the loading took 2 to 4 ms of the start).
#pragma once

#include <SDL2/SDL_image.h>

#include "platform/core/LateLibrary.h"

namespace pb {

#define PB_IMAGE_FUNCTIONS(F) F(IMG_Init) F(IMG_Load_RW) F(IMG_LoadSizedSVG_RW)
PB_LATE_FUNCTIONS(ImageFunctions, PB_IMAGE_FUNCTIONS)

// Loaded (and started for PNG) on the first call, from whichever thread; its error says why
// when it is not there.
const ImageFunctions& imageLibrary();

// A picture file (PNG, or what else SDL_image reads) as a surface, or null with SDL's error set.
SDL_Surface* loadImage(SDL_RWops* file);
// An SVG rasterised at width x height (0: the file's own), or null with SDL's error set.
SDL_Surface* loadSvg(SDL_RWops* file, int width, int height);

}  // namespace pb
