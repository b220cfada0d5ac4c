// SdlVideo: the picture side of the desktop program. Opens the window (or, headless, an
// offscreen surface that needs no video driver), letterboxes the world's view at the main
// camera's aspect (1.6 without a camera) with black bars, draws a World into it every frame
// and keeps screenshots of what it drew.
//
//   SdlVideo video({.fullscreen = true});
//   video.render(engine.world(), engine.clock().time());
//   video.screenshot("shot.png");   // before present() in a window
//   video.present();
//
// While it draws, it keeps the world's Screen equal to its viewport (so the pointer and the
// canvas scale agree with the picture) and follows the world's Display when the game asks to
// keep the screen awake.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/sdl/Screenshot.h"
#include "platform/ui/Screen.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace pb {

class World;
class Painter;
class WarmHeap;
class FirstFrameAhead;
class PictureCache;
class TextCache;
class TemplateWarmer;
class WorldRenderer;

struct VideoOptions {
    bool headless = false;     // no window: software renderer on an offscreen surface, no video driver
    bool fullscreen = false;
    int width = 1280, height = 800;
    std::string title = "Picture book";
    // Where SVG rasterisations are kept between runs; empty: nowhere.
    std::filesystem::path pictureCache{};
    // Threads that decode pictures ahead of drawing them (see PictureCache and TemplateWarmer);
    // -1: see SdlVideo::pictureThreads.
    int pictureThreads = -1;
    // What a window's first frame needs, made before the video was (see FirstFrameAhead);
    // without, the video decodes the pictures the first frame drew last time.
    std::shared_ptr<FirstFrameAhead> firstFrame{};
};

struct RenderStats {
    uint64_t framesRendered = 0;
    uint64_t textRasterisations = 0;     // texts turned into textures since start
    uint64_t pictureRasterisations = 0;  // pictures decoded/rasterised into textures since start
    size_t pictureBytes = 0;             // pixels of the picture textures kept now
    size_t picturesWarming = 0;          // pictures being decoded ahead, not yet textures
    // Drawing-thread time since start: pictures decoded (or waited for) as they were drawn,
    // textures made of pictures, and text laid out and rasterised.
    uint64_t picturesDecodedAsDrawn = 0;
    double pictureDecodeSeconds = 0;
    uint64_t pictureUploads = 0;
    double pictureUploadSeconds = 0;
    double textSeconds = 0;
    uint64_t framesHeld = 0;  // held back for their pictures and texts (see SdlVideo::render)
};

class SdlVideo {
public:
    static constexpr float kAspect = 1.6f;

    explicit SdlVideo(const VideoOptions& options);  // logs and throws std::runtime_error if nothing can render
    // The picture threads `options` asks for: up to four, a core left for the game and sound.
    static int pictureThreads(const VideoOptions& options);
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    bool windowed() const;
    int windowHeight() const;                 // in the units of SDL mouse events (window points)
    // A mouse/touch position in SDL window coordinates (points, y down) to the engine's
    // screen pixels (origin lower-left of the window, y up; HiDPI scaled to drawable pixels).
    Vec2 toScreen(float sdlX, float sdlY) const;
    // The letterboxed viewport (the aspect of the main camera last drawn, centred, black bars)
    // for the current size (read from the renderer each time, so it is right even before
    // resized() is called).
    Screen viewport() const;
    void resized();                           // the window changed size: recompute the viewport
    // Clears and draws the world in hierarchy order. With `mayHold`, in a window, a frame whose
    // pictures or texts are not all made yet is held back: render() makes some of them (for
    // about kHoldBudgetSeconds) and draws nothing, and present() keeps the last frame on screen.
    // The first frame and the kMostFramesHeld-th held back in a row are always drawn. Without
    // `mayHold` (the first frame, a screenshot) every picture shown is waited for and drawn at
    // its own size. `spentSeconds` is what the frame took before drawing (input and engine):
    // pictures decoded ahead become textures at the end of a frame only while the frame as a
    // whole has taken less than kLightFrameSeconds.
    void render(World& world, double timeSeconds, bool mayHold = false, double spentSeconds = 0);
    static constexpr double kLightFrameSeconds = 0.010;
    // Headless, where only screenshots are drawn: has the pictures the world shows now decoded
    // meanwhile, so that a screenshot soon after waits for none of them. A window draws every
    // frame, which does the same.
    void warmPictures(World& world);
    void present();                           // show it (no-op headless or held back)
    static constexpr double kHoldBudgetSeconds = 0.007;
    static constexpr int kMostFramesHeld = 15;
    // The last render() drew nothing (see render()).
    bool held() const { return held_; }
    bool screenshot(const std::filesystem::path& png) const;  // the last rendered frame, PNG
    // The last rendered frame's pixels, the whole output with its bars (in a window: before
    // present()); empty when there is none.
    FramePixels capture() const;
    void keepAwake(bool on);
    bool keepingAwake() const { return awake_; }
    const RenderStats& stats() const;
    // The picture textures (for figures, tools and tests: finishWarming() and the like).
    PictureCache& pictures() { return *pictures_; }

    // The viewport of `aspect` centred in an output of w x h pixels (1.6 for an aspect that
    // is not a positive number).
    static Screen letterbox(int w, int h, float aspect = kAspect);

private:
    void outputSize(int& w, int& h) const;
    // Letterboxes for the main camera's aspect.
    void fitCamera(World& world);
    bool frameReadable() const;
    void noteWork();
    void releaseAll();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    bool videoStarted_ = false;
    std::unique_ptr<Painter> painter_;
    std::unique_ptr<PictureCache> pictures_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<WorldRenderer> worldRenderer_;
    std::unique_ptr<TemplateWarmer> warmer_;
    // Memory the first frame's textures take, touched while the window is made.
    std::unique_ptr<WarmHeap> textureMemory_;
    Screen viewport_;
    float aspect_ = kAspect;  // of the main camera when last drawn
    int outputHeight_ = 0;
    RenderStats stats_;
    bool presented_ = false;
    bool held_ = false;
    int heldInARow_ = 0;
    bool awake_ = false;
    bool displayAwake_ = false;  // the world's Display setting when last seen
};

}  // namespace pb
