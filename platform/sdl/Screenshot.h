// Screenshots: the pixels of what a renderer has drawn, read back and saved as PNG. In a
// window the frame must be read before it is presented (afterwards the buffer is undefined).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "platform/core/Math.h"
#include "platform/sdl/LargeBlocks.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace pb {

// An RGBA picture, 8 bits a channel, rows from the top.
struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t, LargeBlockAllocator<uint8_t>> rgba;  // new bytes are unset

    bool empty() const { return width <= 0 || height <= 0; }
    // The pixel at x from the left and y from the top; transparent black outside.
    Color at(int x, int y) const;
};

// Everything the renderer has drawn (the whole output); empty on failure (logged).
FramePixels readFrame(SDL_Renderer& renderer);
// What a software renderer has drawn into its surface (flushed), read straight from it.
FramePixels readSurface(const SDL_Surface& surface);
// Writes the pixels as a PNG file, creating its folder; false (logged) on failure. Compressed for
// speed, and without alpha when every pixel is opaque.
bool savePng(const FramePixels& pixels, const std::filesystem::path& file);

// Saves screenshots on a thread of its own, so that a run goes on while one is encoded
// (headless, encoding took most of a scenario's time). The file is made at once, so a folder
// that cannot be written fails at the call; a failure while encoding is logged by finish().
class ScreenshotWriter {
public:
    ScreenshotWriter();
    ~ScreenshotWriter();  // finishes
    ScreenshotWriter(const ScreenshotWriter&) = delete;
    ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

    bool save(FramePixels pixels, const std::filesystem::path& file);
    // Waits until every screenshot is written; false when one failed since the last call.
    bool finish();

private:
    struct Shared;
    std::unique_ptr<Shared> shared_;
    std::thread thread_;
};

}  // namespace pb
