// PictureWorker: decodes pictures on threads of its own, so that what the renderer will draw
// soon is ready before it is drawn (rasterising one large SVG takes longer than a frame).
// Urgent jobs go before the others; each kind is taken in the order asked for. A finished picture waits
// until the render thread takes it: only that thread may turn it into a texture. The caller
// asks for each picture once (the worker does not merge repeated jobs).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdl/DecodedPicture.h"

struct SDL_Thread;

namespace pb {

class RasterCache;

class PictureWorker {
public:
    struct Job {
        std::string path;
        bool svg = false;
        int width = 0;  // the rasterised size of an SVG (0 x 0 for a PNG)
        int height = 0;
        std::shared_ptr<const RasterCache> disk;  // may be empty
        PixelOrder order = PixelOrder::Argb;
        // The texture made of it is a copy in SDL's own memory (the software renderer's): the
        // memory is touched beside the decoding.
        bool stockTexture = false;

        bool same(const std::string& p, int w, int h) const { return path == p && width == w && height == h; }
    };
    struct Done {
        Job job;
        DecodedPicture picture;
    };

    explicit PictureWorker(int threads = 1);
    // Jobs not started are dropped; running ones are finished first.
    ~PictureWorker();
    PictureWorker(const PictureWorker&) = delete;
    PictureWorker& operator=(const PictureWorker&) = delete;

    // False when no thread could be started (nothing asked for would ever be done).
    bool running() const { return !threads_.empty(); }

    void request(Job job, bool urgent = false);
    // Moves a queued job to the end of the urgent ones (nothing when it is urgent already,
    // running, finished or unknown).
    void promote(const std::string& path, int width, int height);
    // Takes a job that has not started out of the queue (the caller does it itself); false
    // when it is running, finished or unknown.
    bool withdraw(const std::string& path, int width, int height);
    // Returns once no job for this picture and size is queued or running.
    void waitFor(const std::string& path, int width, int height);
    // Returns once every job asked for is finished.
    void waitIdle();
    // The finished pictures, in the order they finished.
    std::vector<Done> takeFinished();
    // Jobs queued or running.
    size_t unfinished() const;
    // Whether a picture is queued or running.
    bool pending(const std::string& path, int width, int height) const;

private:
    void run();
    static int runThread(void* worker);
    bool pendingLocked(const std::string& path, int width, int height) const;

    mutable std::mutex mutex_;
    std::condition_variable wake_;      // a job was queued, or the worker should stop
    std::condition_variable finished_;  // a job finished
    std::deque<Job> queue_;
    size_t urgent_ = 0;  // the urgent jobs at the front of the queue
    std::vector<Job> running_;
    std::vector<Done> done_;
    bool stopping_ = false;
    // SDL's own threads: SDL frees what it keeps per thread (its error text) when they end.
    std::vector<SDL_Thread*> threads_;
};

}  // namespace pb
