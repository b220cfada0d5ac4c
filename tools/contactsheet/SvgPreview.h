// SvgPreview: one picture drawn the way the book draws an image of that size (rasterised by
// the game's picture cache, scaled into the rect by its renderer), over a background that
// shows what is transparent, and written as a PNG. How an illustrator looks at one picture.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace pb {

struct PreviewOptions {
    std::filesystem::path svg;
    int width = 0;
    int height = 0;  // 0: from the picture's proportions
    std::filesystem::path out;
    std::optional<Color> background;  // none: light grey checks
};

// False, with `error` set, when the picture cannot be read or the PNG not written.
bool writeSvgPreview(const PreviewOptions& options, std::string& error);

}  // namespace pb
