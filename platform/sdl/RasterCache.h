// RasterCache: SVG rasterisations kept on disk between runs, so that the pictures of the first
// frame are read back in a millisecond or two instead of being rasterised again (which takes
// most of the start-up). An entry is found by the picture's path, size and modification time
// and the pixel size it was drawn at, so an edited picture is rasterised afresh. Entries are
// raw ARGB pixels behind a small header; anything unreadable is ignored and rewritten.
#pragma once

#include <filesystem>
#include <string>

struct SDL_Surface;

namespace pb {

class RasterCache {
public:
    explicit RasterCache(std::filesystem::path folder);

    // The cached rasterisation (ARGB8888) of `svg` at width x height, or nullptr.
    SDL_Surface* load(const std::string& svg, int width, int height) const;
    // Keeps an ARGB8888 rasterisation; failures (read-only folder, full disk) are ignored.
    void store(const std::string& svg, int width, int height, SDL_Surface& argb) const;

    // $XDG_CACHE_HOME/picturebook/pictures, or ~/.cache/picturebook/pictures.
    static std::filesystem::path defaultFolder();

private:
    std::filesystem::path entryFor(const std::string& svg, int width, int height) const;
    std::filesystem::path folder_;
};

}  // namespace pb
