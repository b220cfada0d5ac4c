// ImageLibrary: SDL_image, loaded when the first picture file is decoded (from whichever
// thread). It brings the PNG, JPEG, TIFF and WebP libraries along, and a start whose first
// frame comes from the disk cache of rasterisations needs none of them (the loading took 2 to
// 4 ms of the start).
#pragma once

struct SDL_RWops;
struct SDL_Surface;

namespace pb {

// A picture file (PNG, or what else SDL_image reads) as a surface, or null with SDL's error set.
// The file is closed either way.
SDL_Surface* loadImage(SDL_RWops* file);
// An SVG rasterised at width x height (0: the file's own), or null with SDL's error set. The
// file stays open.
SDL_Surface* loadSvg(SDL_RWops* file, int width, int height);

}  // namespace pb
