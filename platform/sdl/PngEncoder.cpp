/*
 * Cuts the picture into bands of rows, deflates each band on its own thread and joins the pieces
 * into one zlib stream inside a single IDAT chunk. The calling thread compresses the first band
 * itself, then joins the helpers before reading their results. The bands are appended from top to
 * bottom, since both the stream and the combined checksum depend on that order. An error in one
 * band ends the encoding with no bytes.
 */
#include "platform/sdl/PngEncoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <thread>

namespace pb {

namespace {

// Bands smaller than this are not worth a thread.
constexpr int kLeastBandRows = 64;

struct Band {
    std::vector<uint8_t> deflated;
    uLong adler = 1;
    size_t rawBytes = 0;
    std::string error;
};

// Rows y0 to y1, each a filter byte of 0 and its pixels, deflated without a zlib wrapper.
Band compress(const uint8_t* rgba, int width, int y0, int y1, bool withAlpha, bool last) {
    Band b;
    const size_t channels = withAlpha ? 4 : 3;
    const size_t rowBytes = 1 + size_t(width) * channels;
    std::vector<uint8_t> raw(rowBytes * size_t(y1 - y0));
    for (int y = y0; y < y1; ++y) {
        uint8_t* to = &raw[rowBytes * size_t(y - y0)];
        *to++ = 0;
        const uint8_t* from = rgba + size_t(y) * size_t(width) * 4;
        if (withAlpha) {
            std::memcpy(to, from, size_t(width) * 4);
        } else {
            for (int x = 0; x < width; ++x, from += 4, to += 3) {
                to[0] = from[0];
                to[1] = from[1];
                to[2] = from[2];
            }
        }
    }
    b.rawBytes = raw.size();
    // 1 is Adler-32's starting value, so each band's sum stands alone and can be combined later.
    b.adler = adler32(1, raw.data(), uInt(raw.size()));
    z_stream z{};
    // Negative window bits ask zlib for raw deflate: a header and trailer around each band would
    // break the joined stream.
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        b.error = "the compressor did not start";
        return b;
    }
    // The bound, and room for the sync flush's empty block.
    b.deflated.resize(deflateBound(&z, uLong(raw.size())) + 64);
    z.next_in = raw.data();
    z.avail_in = uInt(raw.size());
    z.next_out = b.deflated.data();
    z.avail_out = uInt(b.deflated.size());
    const int r = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    // Z_FINISH must reach the stream's end. A sync flush is complete only when all input is used
    // and output room is left, because a full buffer may mean that more is pending.
    const bool done = last ? r == Z_STREAM_END : r == Z_OK && z.avail_in == 0 && z.avail_out > 0;
    b.deflated.resize(z.total_out);
    deflateEnd(&z);
    if (!done) {
        b.error = "the compressor failed";
        b.deflated.clear();
    }
    return b;
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

void chunk(std::vector<uint8_t>& out, const char (&type)[5], const std::vector<uint8_t>& data) {
    // The length counts the data alone, while the CRC below covers the four type letters and the
    // data.
    put32(out, uint32_t(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

}  // namespace

PngBytes encodePng(const uint8_t* rgba, int width, int height, bool withAlpha, int threads) {
    PngBytes png;
    if (width <= 0 || height <= 0) {
        png.error = "the picture is empty";
        return png;
    }
    // A band for each 64 full rows, up to the threads asked for and never more than 16. With 4
    // threads, 800 rows make 4 bands, 130 rows make 2 and 50 rows make 1.
    const int bands = std::clamp(std::min(threads, height / kLeastBandRows), 1, 16);
    std::vector<Band> done(static_cast<size_t>(bands));
    const auto run = [&](int i) {
        // Neighbouring bands share their limit, so no row is lost or doubled: 200 rows in 3 bands
        // split at 66 and 133.
        const int y0 = height * i / bands, y1 = height * (i + 1) / bands;
        // Each call writes only its own element of a vector that keeps its size, so no lock is
        // needed. Only the last band closes the deflate stream.
        done[size_t(i)] = compress(rgba, width, y0, y1, withAlpha, i == bands - 1);
    };
    std::vector<std::thread> helpers;
    for (int i = 1; i < bands; ++i) helpers.emplace_back(run, i);
    run(0);
    for (std::thread& t : helpers) t.join();

    std::vector<uint8_t> idat{0x78, 0x01};  // deflate with a 32 kB window, the fastest level
    uLong adler = 1;
    for (const Band& b : done) {
        if (!b.error.empty()) {
            png.error = b.error;
            return png;
        }
        idat.insert(idat.end(), b.deflated.begin(), b.deflated.end());
        // Combining needs the length of the later part before compression, which is why a band
        // keeps rawBytes.
        adler = adler32_combine(adler, b.adler, z_off_t(b.rawBytes));
    }
    put32(idat, uint32_t(adler));

    std::vector<uint8_t> header;
    put32(header, uint32_t(width));
    put32(header, uint32_t(height));
    // Bit depth 8, RGB or RGBA, deflate, adaptive filtering, not interlaced.
    header.insert(header.end(), {8, uint8_t(withAlpha ? 6 : 2), 0, 0, 0});
    png.bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    chunk(png.bytes, "IHDR", header);
    chunk(png.bytes, "IDAT", idat);
    chunk(png.bytes, "IEND", {});
    return png;
}

}  // namespace pb
