// PictureCache: the textures of pictures (PNG and SVG files) as the renderer draws them.
// A PNG is decoded once at its own size; an SVG is rasterised at the size it is drawn, rounded
// up to a step so that a picture that grows a little (a pop, a window resize by a few pixels)
// reuses its texture. Textures are kept by (file, size) and freed when unused for a while. A
// picture that is missing or unreadable is logged once with its path and drawn as nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace pb {

struct Picture;
class RasterCache;

class PictureCache {
public:
    // Textures unused for this many frames are freed.
    static constexpr uint64_t kKeepFrames = 300;
    // Larger rasterisations are scaled down to this many pixels on their longer side.
    static constexpr int kMaxSide = 4096;

    explicit PictureCache(SDL_Renderer& renderer);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The texture for drawing `picture` about `drawnPixels` large; nullptr when it cannot be
    // drawn (the reason was logged the first time).
    SDL_Texture* texture(const Picture& picture, Vec2 drawnPixels);
    // Ends a frame: textures left unused for kKeepFrames are freed.
    void endFrame();

    // Keeps SVG rasterisations on disk in `folder` between runs (off unless asked for).
    void useDiskCache(const std::filesystem::path& folder);

    // Pictures decoded or rasterised since the cache was made.
    uint64_t rasterisations() const { return rasterisations_; }
    size_t textureCount() const;

    // The width an SVG is rasterised at for a drawn width: rounded up to an eighth of the
    // power of two at or above it (at least 16 pixels).
    static int svgStep(float pixels);

private:
    std::unique_ptr<RasterCache> disk_;
    struct Entry {
        int width = 0;  // rasterised width (0: a PNG at its own size)
        int height = 0;
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct File {
        bool svg = false;
        std::vector<Entry> sizes;
    };

    SDL_Texture* load(const Picture& picture, File& file, int width, int height);
    void fail(const std::string& path, const std::string& why);

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, File, StringHash, std::equal_to<>> files_;
    std::unordered_set<std::string, StringHash, std::equal_to<>> failed_;
    uint64_t frame_ = 1;
    uint64_t rasterisations_ = 0;
    int maxSide_ = kMaxSide;
};

}  // namespace pb
