#include "platform/sdl/SdlVideo.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/sdl/FirstFrameAhead.h"
#include "platform/sdl/Painter.h"
#include "platform/sdl/PictureCache.h"
#include "platform/sdl/PictureWorker.h"
#include "platform/sdl/StartupProbe.h"
#include "platform/sdl/TemplateWarmer.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/WarmHeap.h"
#include "platform/sdl/WorldRenderer.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Display.h"

namespace pb {

SdlVideo::SdlVideo(const VideoOptions& options) {
    const int w = std::max(options.width, 1), h = std::max(options.height, 1);
    auto fail = [&](const std::string& what) {
        const std::string message = what + ": " + SDL_GetError();
        log::error("nothing can be drawn: {}", message);
        releaseAll();
        throw std::runtime_error(message);
    };
    const int threads = pictureThreads(options);
    FirstFrameAhead::Taken early;
    if (options.headless) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
        if (!surface_) fail("no offscreen surface");
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) fail("no software renderer");
    } else {
        // The first frame's pictures are decoded (and, when the program asked, its texts laid
        // out) while the window and its renderer are made, and the memory their textures will
        // take is touched.
        auto first = options.firstFrame ? options.firstFrame : std::make_shared<FirstFrameAhead>(options);
        if (threads > 0 && !options.pictureCache.empty()) {
            // A software GL pads textures to whole tiles of 64 x 64; the text comes on top. With
            // nothing noted, the first frame is taken to cover the window four times over.
            const size_t noted = first->textureBytes();
            const size_t pictures = noted > 0 ? noted : size_t(4) * 4 * size_t(w) * size_t(h);
            textureMemory_ = std::make_unique<WarmHeap>(pictures / 8 * 9 + (size_t(2) << 20));
        }
        // The program may have started it already, before its threads: with a second thread,
        // X's input method reads its compose table far slower.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("no video");
        videoStarted_ = true;
        window_ = makeBookWindow(options);
        if (!window_) fail("no window");
        noteStartupStep("window");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) {
            log::info("no accelerated renderer ({}); drawing in software", SDL_GetError());
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer_) fail("no renderer");
        if (textureMemory_) textureMemory_->release();
        early = first->take();
        noteStartupStep("renderer");
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer_, &info) == 0) log::info("drawing with the {} renderer", info.name);
    }
    painter_ = std::make_unique<Painter>(*renderer_);
    pictures_ = std::make_unique<PictureCache>(*renderer_);
    if (!options.pictureCache.empty()) pictures_->useDiskCache(options.pictureCache);
    if (window_) pictures_->keepFirstFrameList();
    // Headless, only screenshots are drawn: never an animation that steps through sizes.
    if (!window_) {
        pictures_->forStillFrames();
        painter_->copyPicturesInto(surface_);
    }
    if (threads > 0) {
        pictures_->adoptWorker(std::move(early.worker), early.jobs);
        pictures_->startWorker(threads);
        // Headless, what a screenshot did not draw is not kept: the pages after it, warmed,
        // would be decoded for nothing.
        if (window_) warmer_ = std::make_unique<TemplateWarmer>(*pictures_);
    }
    texts_ = early.texts ? std::move(early.texts) : std::make_unique<TextCache>(*renderer_);
    texts_->useRenderer(*renderer_);
    worldRenderer_ = std::make_unique<WorldRenderer>(*painter_, *pictures_, *texts_);
    resized();
    // SDL turns the screen saver off by default; the game decides.
    keepAwake(false);
    noteStartupStep("drawing");
}

SdlVideo::~SdlVideo() { releaseAll(); }

int SdlVideo::pictureThreads(const VideoOptions& options) {
    // A screenshot, and in a window the first frame, waits for its pictures, which the threads
    // decode side by side: in a window with two, a start with nothing on disk took 40 ms longer.
    const int cores = int(std::thread::hardware_concurrency());
    return options.pictureThreads >= 0 ? options.pictureThreads : std::clamp(cores - 1, 1, 4);
}

void SdlVideo::releaseAll() {
    textureMemory_.reset();
    // Textures go before their renderer.
    warmer_.reset();
    worldRenderer_.reset();
    texts_.reset();
    pictures_.reset();
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    window_ = nullptr;
    surface_ = nullptr;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
}

bool SdlVideo::windowed() const { return window_ != nullptr; }

void SdlVideo::outputSize(int& w, int& h) const {
    w = h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 && surface_) {
        w = surface_->w;
        h = surface_->h;
    }
}

int SdlVideo::windowHeight() const {
    if (!window_) return surface_ ? surface_->h : 0;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

Vec2 SdlVideo::toScreen(float sdlX, float sdlY) const {
    int ow = 0, oh = 0;
    outputSize(ow, oh);
    Vec2 scale{1, 1};
    if (window_) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        if (ww > 0 && wh > 0) scale = {float(ow) / float(ww), float(oh) / float(wh)};
    }
    return {sdlX * scale.x, float(oh) - sdlY * scale.y};
}

Screen SdlVideo::letterbox(int w, int h, float aspect) {
    w = std::max(w, 0);
    h = std::max(h, 0);
    if (!(aspect > 0) || !std::isfinite(aspect)) aspect = kAspect;
    Screen s;
    if (float(w) > float(h) * aspect) {
        s.height = h;
        s.width = std::min(w, static_cast<int>(std::lround(float(h) * aspect)));
    } else {
        s.width = w;
        s.height = std::min(h, static_cast<int>(std::lround(float(w) / aspect)));
    }
    s.offset = {float((w - s.width) / 2), float((h - s.height) / 2)};
    return s;
}

Screen SdlVideo::viewport() const {
    int w = 0, h = 0;
    outputSize(w, h);
    return letterbox(w, h, aspect_);
}

void SdlVideo::resized() {
    int w = 0, h = 0;
    outputSize(w, h);
    outputHeight_ = h;
    viewport_ = letterbox(w, h, aspect_);
}

void SdlVideo::fitCamera(World& world) {
    if (const Camera* camera = Camera::main(world)) aspect_ = camera->aspect;
    // Cheap, and right even when a size change reached nobody.
    resized();
}

void SdlVideo::render(World& world, double timeSeconds, bool mayHold, double spentSeconds) {
    const auto started = std::chrono::steady_clock::now();
    fitCamera(world);
    if (Screen* s = world.service<Screen>()) *s = viewport_;
    if (const Display* d = world.service<Display>(); d && d->keepAwake != displayAwake_) {
        displayAwake_ = d->keepAwake;
        keepAwake(displayAwake_);
    }

    const bool drawable = viewport_.width > 0 && viewport_.height > 0;
    held_ = false;
    if (drawable) {
        // The window keeps showing the last frame while what a new one needs is made, a few
        // milliseconds a frame, rather than one frame taking all of it.
        const bool mayWait = !(mayHold && window_ && pictures_->hasWorker() && stats_.framesRendered > 0 &&
                               heldInARow_ < kMostFramesHeld);
        held_ = !worldRenderer_->prepare(world, viewport_, outputHeight_, timeSeconds,
                                         mayWait ? std::nullopt : std::optional(kHoldBudgetSeconds));
        if (!mayHold) worldRenderer_->makeMissing();
        if (held_) {
            ++heldInARow_;
            ++stats_.framesHeld;
            noteWork();
            return;
        }
    }
    heldInARow_ = 0;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (drawable) {
        // Letterboxing clips rather than narrowing SDL's viewport, so reading the frame back
        // takes the whole output, bars included.
        const SDL_Rect clip{int(viewport_.offset.x), outputHeight_ - int(viewport_.offset.y) - viewport_.height,
                            viewport_.width, viewport_.height};
        SDL_RenderSetClipRect(renderer_, &clip);
        worldRenderer_->drawPrepared(world);
        SDL_RenderSetClipRect(renderer_, nullptr);
        if (warmer_) warmer_->update(world, *worldRenderer_);
    }
    SDL_RenderFlush(renderer_);
    // A long frame (a page just turned, a quest spawned) leaves what was warmed to the next.
    const double spent = spentSeconds + std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    pictures_->endFrame(std::max(0.0, kLightFrameSeconds - spent));
    texts_->endFrame();
    textureMemory_.reset();
    ++stats_.framesRendered;
    noteWork();
    presented_ = false;
}

void SdlVideo::noteWork() {
    stats_.textRasterisations = texts_->rasterisations();
    stats_.pictureRasterisations = pictures_->rasterisations();
    stats_.pictureBytes = pictures_->textureBytes();
    stats_.picturesWarming = pictures_->warming();
    stats_.picturesDecodedAsDrawn = pictures_->work().decodes;
    stats_.pictureDecodeSeconds = pictures_->work().decodeSeconds;
    stats_.pictureUploads = pictures_->work().uploads;
    stats_.pictureUploadSeconds = pictures_->work().uploadSeconds;
    stats_.textSeconds = texts_->rasteriseSeconds();
}

void SdlVideo::present() {
    if (!window_ || held_) return;
    SDL_RenderPresent(renderer_);
    presented_ = true;
}

void SdlVideo::warmPictures(World& world) {
    if (window_) return;
    fitCamera(world);
    if (viewport_.width > 0 && viewport_.height > 0) worldRenderer_->warmPictures(world, viewport_);
}

bool SdlVideo::frameReadable() const {
    if (held_) {
        log::error("the last frame was held back and not drawn; draw it without holding to read it");
        return false;
    }
    if (stats_.framesRendered == 0) {
        log::error("no frame has been rendered yet to read");
        return false;
    }
    if (window_ && presented_) {
        log::error("the frame was already presented; read it between render() and present()");
        return false;
    }
    return true;
}

FramePixels SdlVideo::capture() const {
    if (!frameReadable()) return {};
    // Headless, every frame is drawn into the offscreen surface and flushed by render().
    return surface_ ? readSurface(*surface_) : readFrame(*renderer_);
}

bool SdlVideo::screenshot(const std::filesystem::path& png) const {
    const FramePixels pixels = capture();
    if (pixels.empty()) {
        log::error("screenshot {} not written", png.string());
        return false;
    }
    return savePng(pixels, png);
}

void SdlVideo::keepAwake(bool on) {
    awake_ = on;
    if (!videoStarted_) return;
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

const RenderStats& SdlVideo::stats() const { return stats_; }

}  // namespace pb
