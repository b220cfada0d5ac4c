// What the drawing tests share: picture files made on the spot (no binaries in the
// repository), a small canvas world, and reading a drawn pixel at a screen point.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/sdl/Screenshot.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Screen.h"

namespace pb::test {

// A small software renderer drawing into a surface of its own, with the console quiet, for
// the tests of what draws through it.
struct SoftwareTarget {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SoftwareTarget() { log::setConsole(false); }
    ~SoftwareTarget() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        log::setConsole(true);
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;
};

// A hidden window's accelerated renderer, 64 x 64, through SDL's offscreen driver (no display
// needed); `renderer` stays null where there is none.
struct GpuTarget {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    GpuTarget() {
        log::setConsole(false);
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("gpu", 0, 0, 64, 64, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        SDL_RendererInfo info;
        if (renderer && (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name) == "software")) {
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
    }
    ~GpuTarget() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        log::setConsole(true);
    }
    GpuTarget(const GpuTarget&) = delete;
    GpuTarget& operator=(const GpuTarget&) = delete;
};

// A plain SVG of one colour ("#rrggbb"), w x h pixels.
inline std::filesystem::path writeSvg(const std::filesystem::path& dir, const std::string& name, int w, int h,
                                      const std::string& fill) {
    const auto path = dir / name;
    std::ofstream(path) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
                        << "\"><rect width=\"" << w << "\" height=\"" << h << "\" fill=\"" << fill << "\"/></svg>";
    return path;
}

// A PNG of one colour, through SDL_image itself.
inline std::filesystem::path writePng(const std::filesystem::path& dir, const std::string& name, int w, int h,
                                      SDL_Color c) {
    const auto path = dir / name;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    EXPECT_EQ(IMG_SavePNG(s, path.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    return path;
}

inline std::shared_ptr<Picture> picture(const std::filesystem::path& path) {
    auto p = readPictureFile(path);
    EXPECT_NE(p, nullptr) << path;
    if (p) p->key = path.filename().string();
    return p;
}

// A widget under `parent`, centred on its anchor at `pos`, `size` canvas units large.
inline Object* widget(World& w, Object* parent, const std::string& name, Vec2 pos, Vec2 size) {
    Object* o = w.create(name, parent);
    WidgetRect& r = o->makeWidget();
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    return o;
}

// Camera and a canvas covering its view.
inline Object* canvasWorld(World& w) {
    if (!w.find("Main Camera")) w.create("Main Camera")->add<Camera>();
    Object* canvas = w.create("Canvas");
    canvas->add<Canvas>();
    return canvas;
}

// Where a world point lands in the viewport.
inline Vec2 screenOfPoint(World& w, const Screen& viewport, Vec3 worldPos) {
    Camera* cam = Camera::main(w);
    return Camera::worldToScreen(worldPos, cam ? cam->view() : Camera::defaultView(), viewport);
}
inline Vec2 screenOfCentre(World& w, const Screen& viewport, const Object& o) {
    return screenOfPoint(w, viewport, {o.worldRect().center(), 0});
}

// The drawn pixel under a screen point (origin lower-left, y up).
inline Color pixelAt(const FramePixels& f, Vec2 screen) {
    return f.at(static_cast<int>(std::floor(screen.x)), f.height - 1 - static_cast<int>(std::floor(screen.y)));
}

inline bool near(Color a, Color b, float tol = 0.02f) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

// Log lines that mention `text`.
inline size_t mentions(const log::Capture& log, std::string_view text) {
    size_t n = 0;
    for (const auto& l : log.lines()) n += l.text.find(text) != std::string::npos;
    return n;
}

inline std::string show(Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

}  // namespace pb::test
