#include "platform/sdl/ImageLibrary.h"

#include <SDL2/SDL_image.h>

#include "platform/core/LateLibrary.h"

namespace pb {

namespace {

#define PB_IMAGE_FUNCTIONS(F) F(IMG_Init) F(IMG_Load_RW) F(IMG_LoadSizedSVG_RW)
PB_LATE_FUNCTIONS(ImageFunctions, PB_IMAGE_FUNCTIONS)

// The library once loaded (and started for PNG), or null with SDL's error set to why not.
const ImageFunctions* imageLibrary() {
    static const ImageFunctions loaded = [] {
        ImageFunctions f = ImageFunctions::load("SDL_image", {"libSDL2_image-2.0.so.0", "libSDL2_image.so"});
        // Never quit: another part of the program may be decoding.
        if (f.loaded()) f.IMG_Init(IMG_INIT_PNG);
        return f;
    }();
    if (loaded.loaded()) return &loaded;
    SDL_SetError("%s", loaded.error.c_str());
    return nullptr;
}

}  // namespace

SDL_Surface* loadImage(SDL_RWops* file) {
    if (const ImageFunctions* img = imageLibrary()) return img->IMG_Load_RW(file, 1);
    if (file) SDL_RWclose(file);
    return nullptr;
}

SDL_Surface* loadSvg(SDL_RWops* file, int width, int height) {
    const ImageFunctions* img = imageLibrary();
    return img ? img->IMG_LoadSizedSVG_RW(file, width, height) : nullptr;
}

}  // namespace pb
