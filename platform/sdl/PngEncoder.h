// PngEncoder: 8-bit RGB or RGBA pixels as the bytes of a PNG file, compressed in bands of rows
// on several threads at once. Each band is one piece of a single deflate stream, ended on a
// byte boundary by a sync flush, and their checksums are combined: the file is an ordinary
// PNG. One thread took about 10 ms for a 1280 x 800 screenshot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pb {

struct PngBytes {
    std::vector<uint8_t> bytes;  // empty on failure
    std::string error;
};

// `rgba`: width x height pixels of four bytes, rows top-down. Without alpha the fourth byte
// of each pixel is left out. Rows are filtered by nothing and compressed at the fastest level:
// screenshots are written often and read rarely.
PngBytes encodePng(const uint8_t* rgba, int width, int height, bool withAlpha, int threads);

}  // namespace pb
