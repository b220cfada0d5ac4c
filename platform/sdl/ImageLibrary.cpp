#include "platform/sdl/ImageLibrary.h"

namespace pb {

const ImageFunctions& imageLibrary() {
    static const ImageFunctions loaded = [] {
        ImageFunctions f = ImageFunctions::load("SDL_image", {"libSDL2_image-2.0.so.0", "libSDL2_image.so"});
        // Never quit: another part of the program may be decoding.
        if (f.loaded()) f.IMG_Init(IMG_INIT_PNG);
        return f;
    }();
    return loaded;
}

SDL_Surface* loadImage(SDL_RWops* file) {
    const ImageFunctions& img = imageLibrary();
    if (!img.loaded()) {
        if (file) SDL_RWclose(file);
        SDL_SetError("%s", img.error.c_str());
        return nullptr;
    }
    return img.IMG_Load_RW(file, 1);
}

SDL_Surface* loadSvg(SDL_RWops* file, int width, int height) {
    const ImageFunctions& img = imageLibrary();
    if (!img.loaded()) {
        SDL_SetError("%s", img.error.c_str());
        return nullptr;
    }
    return img.IMG_LoadSizedSVG_RW(file, width, height);
}

}  // namespace pb
