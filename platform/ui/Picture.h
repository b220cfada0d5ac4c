// Pictures (PNG or SVG files) as the resource store hands them out: the key and path, plus
// the pixel size when the file states one. Decoding is the renderer's business; the size is
// read here so that layout (preserveAspect, sprite sizes) works headless too.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/core/FieldTraits.h"
#include "platform/core/Math.h"

namespace pb {

struct Picture : Asset {
    // 0 x 0 when the file does not say (an SVG without width, height or viewBox).
    int width = 0;
    int height = 0;

    bool hasSize() const { return width > 0 && height > 0; }
    Vec2 size() const { return {float(width), float(height)}; }
};

// Reads a picture's header: the PNG image header, or the root element of an SVG (width and
// height in pixels, else the viewBox). Logs the path and reason and returns nullptr when the
// file cannot be read or is neither format. The key is left for the caller to set.
std::shared_ptr<Picture> readPictureFile(const std::filesystem::path& path);

}  // namespace pb
