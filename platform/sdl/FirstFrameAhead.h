// FirstFrameAhead: what a window's first frame needs, made while the window and its renderer
// are (60 to 120 ms, most of the start). The pictures the first frame drew last time (the
// picture cache's list) are decoded on the picture threads from the start. Once the engine has
// run its first frame, ask() adds the pictures that frame shows and the list lacks (all of them
// on a first start or after the cache was emptied, which would otherwise wait for the renderer
// before a single SVG is begun), and lays out and rasterises its texts into memory. When its
// renderer is there the video takes all of it over (take()); ask() does nothing after that.
//
//   auto first = std::make_shared<FirstFrameAhead>(options);   // before the engine starts
//   std::thread engine([&] { runFirstFrame(...); first->ask(world); });
//   options.firstFrame = first;
//   SdlVideo video(options);                                   // takes it over
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/sdl/PictureWorker.h"

namespace pb {

class World;
class RasterCache;
class TextCache;
struct VideoOptions;
struct WorldView;

class FirstFrameAhead {
public:
    // Nothing is made headless; no pictures without picture threads or a cache folder.
    explicit FirstFrameAhead(const VideoOptions& options);
    ~FirstFrameAhead();
    FirstFrameAhead(const FirstFrameAhead&) = delete;
    FirstFrameAhead& operator=(const FirstFrameAhead&) = delete;

    // Asks for the pictures `world` shows in the window being made that were not asked for yet,
    // largest first, and rasterises the texts it shows. From the thread that runs the world,
    // before the world is drawn; nothing in a fullscreen window, whose size is not known yet.
    void ask(World& world);
    // The bytes of the textures the first frame made last time; 0 when none were noted.
    size_t textureBytes() const { return textureBytes_; }

    // The picture threads and how many jobs they were given, and the texts laid out; null
    // for what was not made.
    struct Taken {
        std::unique_ptr<PictureWorker> worker;
        size_t jobs = 0;
        std::unique_ptr<TextCache> texts;

        Taken();
        Taken(Taken&&) noexcept;
        Taken& operator=(Taken&&) noexcept;
        ~Taken();
    };
    Taken take();

private:
    void askPictures(World& world, const WorldView& view);

    std::mutex mutex_;
    bool taken_ = false;
    std::unique_ptr<PictureWorker> worker_;
    std::vector<PictureWorker::Job> jobs_;  // asked for so far
    std::shared_ptr<const RasterCache> disk_;
    std::unique_ptr<TextCache> texts_;
    size_t textureBytes_ = 0;
    int width_ = 0;  // of the window; 0 when unknown
    int height_ = 0;
};

}  // namespace pb
