// Screenshots: the pixels of what a renderer has drawn, read back and saved as PNG. In a
// window the frame must be read before it is presented (afterwards the buffer is undefined).
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/core/Math.h"

struct SDL_Renderer;

namespace pb {

// An RGBA picture, 8 bits a channel, rows from the top.
struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    // The pixel at x from the left and y from the top; transparent black outside.
    Color at(int x, int y) const;
};

// Everything the renderer has drawn (the whole output); empty on failure (logged).
FramePixels readFrame(SDL_Renderer& renderer);
// Writes the pixels as a PNG file, creating its folder; false (logged) on failure.
bool savePng(const FramePixels& pixels, const std::filesystem::path& file);

}  // namespace pb
