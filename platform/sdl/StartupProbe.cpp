#include "platform/sdl/StartupProbe.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>

namespace pb {

namespace {

std::string rendererName(SDL_Renderer* r) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(r, &info) == 0 ? info.name : "unknown";
}

BareStartup failed(const char* what) {
    BareStartup b;
    b.error = std::string(what) + ": " + SDL_GetError();
    return b;
}

}  // namespace

BareStartup measureBareStartup(const VideoOptions& options) {
    using Clock = std::chrono::steady_clock;
    const int w = std::max(options.width, 1), h = std::max(options.height, 1);
    const auto start = Clock::now();
    BareStartup b;
    if (options.headless) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
        if (!surface) return failed("no offscreen surface");
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        if (!renderer) {
            SDL_FreeSurface(surface);
            return failed("no software renderer");
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        b.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        b.description = "no video driver: offscreen surface, renderer " + rendererName(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        b.ok = true;
        return b;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return failed("no video");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
        b = failed("no window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return b;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        b.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const char* driver = SDL_GetCurrentVideoDriver();
        b.description =
            std::string("video driver ") + (driver ? driver : "unknown") + ", renderer " + rendererName(renderer);
        b.ok = true;
        SDL_DestroyRenderer(renderer);
    } else {
        b = failed("no renderer");
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return b;
}

std::string currentVideoDriver() {
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "";
}

bool showsNothing(const std::string& videoDriver) { return videoDriver == "offscreen" || videoDriver == "dummy"; }

}  // namespace pb
