// RasterCache: SVG rasterisations kept on disk between runs, so that the pictures of the first
// frame are read back in a millisecond or two instead of being rasterised again (which takes
// most of the start-up). An entry is found by the picture's path, size and modification time
// and the pixel size it was drawn at, so an edited picture is rasterised afresh. Entries are
// raw ARGB pixels behind a small header with a checksum; an entry that is damaged, cut short or
// of another size is deleted and never read back (the picture is rasterised again).
//
// The folder is kept under a size limit: an entry's time is set each time it is read, and when
// a new entry takes the folder over the limit, the entries read longest ago are deleted until
// it holds three quarters of it. Pruning also deletes what a process that ended while writing
// an entry left half-written. Load and store may be called from several threads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

struct SDL_Surface;

namespace pb {

class RasterCache {
public:
    static constexpr uint64_t kDefaultLimit = uint64_t(256) << 20;

    explicit RasterCache(std::filesystem::path folder, uint64_t limitBytes = kDefaultLimit);

    // The cached rasterisation (ARGB8888) of `svg` at width x height (a height of 0: whatever
    // height it was kept with), or nullptr.
    SDL_Surface* load(const std::string& svg, int width, int height) const;
    // Keeps an ARGB8888 rasterisation; failures (read-only folder, full disk) are ignored.
    void store(const std::string& svg, int width, int height, SDL_Surface& argb) const;

    // The bytes of every entry in the folder now.
    uint64_t folderBytes() const;

    // $XDG_CACHE_HOME/picturebook/pictures, or ~/.cache/picturebook/pictures.
    static std::filesystem::path defaultFolder();

private:
    std::filesystem::path entryFor(const std::string& svg, int width, int height) const;
    // Deletes the entries read longest ago while the folder is over the limit.
    void prune() const;

    std::filesystem::path folder_;
    uint64_t limit_;
    mutable std::mutex mutex_;
    // The folder's bytes as last counted plus what was stored since; unknown until counted.
    mutable std::optional<uint64_t> bytes_;
};

}  // namespace pb
