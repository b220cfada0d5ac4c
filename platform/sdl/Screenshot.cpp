#include "platform/sdl/Screenshot.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <system_error>

#include "platform/log/Log.h"

namespace pb {

Color FramePixels::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

FramePixels readFrame(SDL_Renderer& renderer) {
    FramePixels out;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(&renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        log::error("the frame cannot be read: {}", SDL_GetError());
        return out;
    }
    out.rgba.resize(size_t(w) * size_t(h) * 4);
    // The whole output: the viewport is never narrowed (letterboxing clips instead).
    if (SDL_RenderReadPixels(&renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) != 0) {
        log::error("the frame cannot be read: {}", SDL_GetError());
        out.rgba.clear();
        return out;
    }
    out.width = w;
    out.height = h;
    return out;
}

bool savePng(const FramePixels& pixels, const std::filesystem::path& file) {
    if (pixels.empty()) {
        log::error("screenshot {} not written: there is no frame", file.string());
        return false;
    }
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.rgba.data()), pixels.width,
                                                              pixels.height, 32, pixels.width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log::error("screenshot {} not written: {}", file.string(), SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok) log::error("screenshot {} not written: {}", file.string(), IMG_GetError());
    return ok;
}

}  // namespace pb
