// PictureCache: the textures of pictures (PNG and SVG files) as the renderer draws them.
// A PNG is decoded once at its own size; an SVG is rasterised at the size it is drawn, rounded
// up to a step so that a picture that grows a little (a pop, a window resize by a few pixels)
// reuses its texture. Textures are kept by (file, size) and freed when unused for a while. A
// picture that is missing or unreadable is logged once with its path and drawn as nothing.
//
// With a worker (startWorker), pictures can be asked for ahead of time: warm() has the worker
// decode them while the game goes on, and finished ones become textures at the end of a frame,
// a few at a time. texture() still always answers: it uses a finished picture, takes its own
// job back from the queue, or waits for the one being decoded, and never decodes a picture
// twice. A picture already made at another size (an SVG that grows or shrinks) is drawn from
// that one, stretched, until the worker has made it at the new size. textureIfReady() is for
// pictures drawn so faint that a frame or two without them goes unseen: it asks the worker
// and draws nothing until the picture is there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/StringHash.h"
#include "platform/sdl/PictureWorker.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace pb {

struct Picture;
class DecodedPicture;
class RasterCache;

class PictureCache {
public:
    // Textures unused for this many frames are freed.
    static constexpr uint64_t kKeepFrames = 300;
    // Larger rasterisations are scaled down to this many pixels on their longer side.
    static constexpr int kMaxSide = 4096;
    // Time at the end of a frame for turning finished pictures into textures (at least one is).
    static constexpr double kUploadSeconds = 0.004;

    // What an accelerated renderer takes fastest (SDL's software one takes ARGB).
    static constexpr PixelOrder kAcceleratedOrder = PixelOrder::Abgr;

    explicit PictureCache(SDL_Renderer& renderer);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The texture for drawing `picture` about `drawnPixels` large; nullptr when it cannot be
    // drawn (the reason was logged the first time).
    SDL_Texture* texture(const Picture& picture, Vec2 drawnPixels);
    // texture() at exactly that size: never a stand-in of another size; waits for the worker
    // or decodes here. A frame that is looked at closely (a screenshot) draws these.
    SDL_Texture* made(const Picture& picture, Vec2 drawnPixels);
    // The texture if it is there; otherwise (with a worker) asks for it urgently and gives
    // nullptr. Without a worker the same as texture().
    SDL_Texture* textureIfReady(const Picture& picture, Vec2 drawnPixels);
    // Makes the texture if the worker has decoded the picture, and never waits or decodes here.
    // True when there is nothing left to make (the texture is there, or the picture cannot be
    // drawn); false while the worker still has it (asked for urgently).
    bool makeIfDecoded(const Picture& picture, Vec2 drawnPixels);
    // Asks the worker for the texture of a picture that may be drawn soon at that size, and keeps
    // it as if it had been drawn this frame. Nothing without a worker. True while the texture
    // is still to come (asked for now or earlier); false when it is there or cannot be drawn.
    bool warm(const Picture& picture, Vec2 drawnPixels, bool urgent = false);
    // Ends a frame: finished pictures become textures (for `uploadSeconds`, at most
    // kUploadSeconds; none when it is 0), and textures left unused for kKeepFrames are freed.
    void endFrame(double uploadSeconds = kUploadSeconds);

    // Decodes on `threads` threads of its own from now on.
    void startWorker(int threads = 1);
    bool hasWorker() const { return worker_ != nullptr; }
    // Waits until every picture asked for is decoded and turned into a texture.
    void finishWarming();
    // Pictures asked for and not yet textures.
    size_t warming() const;

    // Keeps SVG rasterisations on disk in `folder` between runs (off unless asked for).
    void useDiskCache(const std::filesystem::path& folder);
    // With a worker and a disk cache, notes the pictures of the first frame drawn there
    // (kFirstFrameList), so that the next start can decode them before it has a renderer
    // (firstFrame, adoptWorker). Only a window's start reads the list: a headless run draws
    // at other sizes and leaves it alone.
    void keepFirstFrameList() { listFirstFrame_ = true; }
    static constexpr const char* kFirstFrameList = "first-frame.list";
    // The list's line of texture bytes; a line of a picture starts with its width.
    static constexpr const char* kBytesLine = "bytes ";
    // What the first frame drew last time: its pictures (those whose files still exist), as
    // worker jobs that use a disk cache in `folder` and decode in `order`, and the bytes of the
    // textures it made of them.
    struct FirstFrame {
        std::vector<PictureWorker::Job> jobs;
        size_t textureBytes = 0;
        std::shared_ptr<const RasterCache> disk;  // the jobs' disk cache
    };
    static FirstFrame firstFrame(const std::filesystem::path& folder, PixelOrder order);
    // The job a window's accelerated renderer asks the worker for when `picture` is drawn about
    // `drawnPixels` large (nothing for a picture that is not drawn), for asking before it exists.
    static std::optional<PictureWorker::Job> windowJob(const Picture& picture, Vec2 drawnPixels,
                                                       std::shared_ptr<const RasterCache> disk);
    // Takes over a worker started before this cache, which was given `jobs` jobs.
    void adoptWorker(std::unique_ptr<PictureWorker> worker, size_t jobs);

    // Pictures decoded or rasterised since the cache was made (here or by the worker).
    uint64_t rasterisations() const { return rasterisations_; }
    // What the drawing thread itself spent on pictures since the start: decoding those that
    // were not ready (waiting for the worker included) and turning pixels into textures.
    struct Work {
        uint64_t decodes = 0;
        double decodeSeconds = 0;
        uint64_t uploads = 0;
        double uploadSeconds = 0;
    };
    const Work& work() const { return work_; }
    size_t textureCount() const;
    // Bytes of the pixels of every texture kept (4 a pixel).
    size_t textureBytes() const { return bytes_; }

    // The width an SVG is rasterised at for a drawn width: rounded up to an eighth of the
    // power of two at or above it (at least 16 pixels).
    static int svgStep(float pixels);
    // For a software renderer that draws only still frames (screenshots): from now on SVGs are
    // rasterised at the whole pixels they are drawn at, without a step, since a picture copied
    // at its own size costs a third of a scaled one; and textures are streaming ones, whose
    // pixels the painter reads to copy them itself.
    void forStillFrames() { stills_ = true; }

private:
    struct Entry {
        int width = 0;  // rasterised width (0: a PNG at its own size)
        int height = 0;
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
        size_t bytes = 0;
    };
    struct File {
        bool svg = false;
        std::vector<Entry> sizes;
    };
    // What a lookup found: the file (nullptr when it cannot be drawn), the size to rasterise
    // at and the texture when it is there.
    struct Lookup {
        File* file = nullptr;
        int width = 0;
        int height = 0;
        Entry* entry = nullptr;
    };

    Lookup find(const Picture& picture, Vec2 drawnPixels);
    // The width and height (0: as the picture's proportions have it) an SVG is rasterised at.
    static std::pair<int, int> svgRaster(const Picture& picture, Vec2 drawnPixels, int maxSide, bool stills);
    SDL_Texture* load(const Picture& picture, const Lookup& at);
    // With a worker, a picture wanted at a size it has not been made at yet, while it has been
    // at another (an SVG that grows or shrinks): that one, stretched, until the worker is done.
    SDL_Texture* standIn(const Picture& picture, Vec2 drawnPixels, const Lookup& at);
    SDL_Texture* adopt(const std::string& path, int width, int height, DecodedPicture& decoded);
    // Moves the worker's finished pictures to ready_.
    void collect();
    // Makes a texture of the ready picture for this size, if there is one.
    SDL_Texture* adoptReady(const std::string& path, int width, int height);
    void fail(const std::string& path, const std::string& why);
    void noteFirstFrame();

    SDL_Renderer* renderer_;
    std::shared_ptr<const RasterCache> disk_;
    PixelOrder order_ = PixelOrder::Argb;  // what the renderer takes fastest
    bool software_ = false;                // textures are SDL surfaces, in memory from LargeBlocks
    std::unique_ptr<PictureWorker> worker_;
    std::unordered_map<std::string, File, StringHash, std::equal_to<>> files_;
    std::unordered_set<std::string, StringHash, std::equal_to<>> failed_;
    // Decoded by the worker, not yet textures, oldest first.
    struct Ready;
    std::vector<Ready> ready_;
    size_t asked_ = 0;  // jobs given to the worker and not yet collected
    uint64_t frame_ = 1;
    uint64_t rasterisations_ = 0;
    Work work_;
    size_t bytes_ = 0;
    int maxSide_ = kMaxSide;
    bool stills_ = false;
    std::filesystem::path diskFolder_;
    bool listFirstFrame_ = false;
    std::vector<PictureWorker::Job> firstFrame_;  // drawn in the first frame, noted at its end
};

}  // namespace pb
