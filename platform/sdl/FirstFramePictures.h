// FirstFramePictures: a window's first pictures, decoded on the picture threads while the
// window and its renderer are made (60 to 120 ms). What the first frame drew last time (the
// picture cache's list) is asked for at once. Once the engine has run its first frame, ask()
// adds what that frame shows and the list lacks: everything on a first start or after the
// cache was emptied, which would otherwise wait for the renderer before a single SVG is begun.
// When its renderer is there, the video takes the threads over (take()); ask() does nothing
// after that, since the first frame asks for itself.
//
//   auto first = std::make_shared<FirstFramePictures>(options);   // before the engine starts
//   std::thread engine([&] { runFirstFrame(...); first->ask(world); });
//   options.firstPictures = first;
//   SdlVideo video(options);                                      // takes them over
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/sdl/PictureWorker.h"

namespace pb {

class World;
class RasterCache;
struct VideoOptions;

class FirstFramePictures {
public:
    // Nothing is decoded headless, without picture threads or without a cache folder.
    explicit FirstFramePictures(const VideoOptions& options);
    ~FirstFramePictures();
    FirstFramePictures(const FirstFramePictures&) = delete;
    FirstFramePictures& operator=(const FirstFramePictures&) = delete;

    // Asks for the pictures `world` shows in the window that is being made, not asked for yet,
    // largest first. From the thread that runs the world, before the world is drawn; nothing
    // in a fullscreen window, whose size is not known yet.
    void ask(World& world);
    // The bytes of the textures the first frame made last time; 0 when none were noted.
    size_t textureBytes() const { return textureBytes_; }

    // The threads and how many jobs they were given; nullptr when nothing was decoded.
    struct Taken {
        std::unique_ptr<PictureWorker> worker;
        size_t jobs = 0;
    };
    Taken take();

private:
    bool asked(const PictureWorker::Job& job) const;

    std::mutex mutex_;
    std::unique_ptr<PictureWorker> worker_;
    std::vector<PictureWorker::Job> jobs_;  // asked for so far
    std::shared_ptr<const RasterCache> disk_;
    size_t textureBytes_ = 0;
    int width_ = 0;  // of the window; 0 when unknown
    int height_ = 0;
};

}  // namespace pb
