#include "platform/audio/AudioClip.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include "platform/log/Log.h"

namespace pb {

namespace {

uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t le32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint64_t le64(const unsigned char* p) { return uint64_t(le32(p)) | uint64_t(le32(p + 4)) << 32; }

struct Format {
    double length = 0;
    int sampleRate = 0;
    int channels = 0;
};

// Either the clip's format or why it has none.
struct Parsed {
    std::optional<Format> format;
    std::string error;
};

Parsed fail(std::string why) { return {std::nullopt, std::move(why)}; }

class Reader {
public:
    explicit Reader(const std::filesystem::path& file) : in_(file, std::ios::binary) {
        std::error_code ec;
        size_ = std::filesystem::file_size(file, ec);
        if (ec) in_.setstate(std::ios::failbit);
        // A story's clips are a few kilobytes each: one read, rather than one for every header
        // and a seek for every page of an Ogg file.
        if (in_ && size_ <= kWholeBytes) {
            whole_.resize(size_t(size_));
            in_.read(whole_.data(), std::streamsize(size_));
            whole_.resize(size_t(in_.gcount()));
            size_ = whole_.size();
            buffered_ = true;
        }
    }
    bool good() const { return buffered_ || bool(in_); }
    uint64_t size() const { return size_; }
    // Kept here: asking the stream costs a system call, and a header is read in many pieces.
    uint64_t left() const { return good() && pos_ <= size_ ? size_ - pos_ : 0; }
    void rewind() {
        if (!buffered_) in_.seekg(0);
        pos_ = 0;
    }
    bool read(unsigned char* out, size_t n) {
        if (left() < n) return false;
        if (buffered_) {
            std::memcpy(out, whole_.data() + pos_, n);
            pos_ += n;
            return true;
        }
        in_.read(reinterpret_cast<char*>(out), std::streamsize(n));
        pos_ += n;
        return bool(in_);
    }
    bool skip(uint64_t n) {
        if (left() < n) return false;
        pos_ += n;
        if (buffered_) return true;
        in_.seekg(std::streamoff(n), std::ios::cur);
        return bool(in_);
    }

private:
    static constexpr uint64_t kWholeBytes = uint64_t(1) << 20;
    std::ifstream in_;
    std::string whole_;
    bool buffered_ = false;
    uint64_t size_ = 0;
    uint64_t pos_ = 0;
};

// WAV: the fmt chunk gives the frame layout, the data chunk's size the number of frames.
Parsed readWav(Reader& r) {
    unsigned char riff[12];
    if (!r.read(riff, 12) || std::memcmp(riff + 8, "WAVE", 4) != 0) return fail("not a WAV file (no WAVE header)");
    std::optional<Format> found;
    int encoding = 0, bits = 0;
    std::optional<uint64_t> dataBytes, factFrames;
    unsigned char chunk[8];
    while (!dataBytes && r.left() >= 8 && r.read(chunk, 8)) {
        const uint64_t size = le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char f[40] = {};
            const size_t n = size < 40 ? size_t(size) : 40;
            if (n < 16 || !r.read(f, n)) return fail("truncated format chunk");
            encoding = le16(f);
            // Extensible files name the real encoding in the first bytes of the sub-format.
            if (encoding == 0xFFFE && n >= 26) encoding = le16(f + 24);
            found = Format{0, int(le32(f + 4)), int(le16(f + 2))};
            bits = le16(f + 14);
            if (!r.skip(size - n + (size & 1))) break;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Streamed or cut files claim more than they hold: count what is there.
            dataBytes = size < r.left() ? size : r.left();
        } else {
            unsigned char f[4];
            if (std::memcmp(chunk, "fact", 4) == 0 && size >= 4 && r.read(f, 4)) {
                factFrames = le32(f);
                if (!r.skip(size - 4 + (size & 1))) break;
            } else if (!r.skip(size + (size & 1))) {
                break;
            }
        }
    }
    if (!found) return fail("no format chunk");
    if (found->sampleRate <= 0 || found->channels <= 0) return fail("format chunk has no sample rate or channels");
    if (!dataBytes) return fail("no data chunk");
    // PCM, float, A-law and mu-law: fixed-size frames; compressed encodings state their frames.
    const bool fixedFrames = encoding == 1 || encoding == 3 || encoding == 6 || encoding == 7;
    if (fixedFrames && bits > 0) {
        const uint64_t frameBytes = uint64_t(found->channels) * uint64_t((bits + 7) / 8);
        found->length = double(*dataBytes / frameBytes) / found->sampleRate;
    } else if (factFrames) {
        found->length = double(*factFrames) / found->sampleRate;
    } else {
        return fail(fmt::format("unsupported WAV encoding {}", encoding));
    }
    return {found, {}};
}

// Ogg Vorbis: the identification header gives the rate; the granule position of the last
// complete page of the stream is its number of samples per channel.
Parsed readOgg(Reader& r) {
    std::optional<Format> found;
    uint32_t serial = 0;
    std::optional<uint64_t> lastGranule;
    unsigned char h[27];
    while (r.left() >= 27 && r.read(h, 27) && std::memcmp(h, "OggS", 4) == 0 && h[4] == 0) {
        const bool firstOfStream = h[5] & 0x02;
        const uint64_t granule = le64(h + 6);
        const uint32_t pageSerial = le32(h + 14);
        std::array<unsigned char, 255> lacing{};
        if (!r.read(lacing.data(), h[26])) break;
        uint64_t body = 0;
        for (int i = 0; i < h[26]; ++i) body += lacing[size_t(i)];
        if (body > r.left()) break;  // cut short: this page's position does not count
        uint64_t consumed = 0;
        if (firstOfStream && !found && body >= 30) {
            unsigned char id[30];
            r.read(id, 30);
            consumed = 30;
            if (id[0] == 1 && std::memcmp(id + 1, "vorbis", 6) == 0 && le32(id + 7) == 0) {
                found = Format{0, int(le32(id + 12)), id[11]};
                serial = pageSerial;
            }
        }
        // A position of all ones marks a page on which no packet ends; header pages are at 0.
        if (found && pageSerial == serial && granule != ~uint64_t{0} && granule > 0) lastGranule = granule;
        if (!r.skip(body - consumed)) break;
    }
    if (!found) return fail("no Vorbis stream in the Ogg file");
    if (found->sampleRate <= 0 || found->channels <= 0) return fail("Vorbis header has no sample rate or channels");
    if (!lastGranule) return fail("no complete audio page");
    found->length = double(*lastGranule) / found->sampleRate;
    return {found, {}};
}

Parsed readClip(const std::filesystem::path& file) {
    Reader r(file);
    if (!r.good()) return fail("cannot open the file");
    unsigned char magic[4];
    if (!r.read(magic, 4)) return fail("file too short for a sound");
    r.rewind();
    if (std::memcmp(magic, "RIFF", 4) == 0) return readWav(r);
    if (std::memcmp(magic, "OggS", 4) == 0) return readOgg(r);
    return fail("not a WAV or Ogg Vorbis file");
}

}  // namespace

std::shared_ptr<AudioClip> loadAudioClip(const std::filesystem::path& file) {
    auto clip = std::make_shared<AudioClip>();
    clip->key = file.stem().string();
    clip->path = file.string();
    Parsed p = readClip(file);
    if (!p.format) {
        log::error("audio clip {}: {}; it plays as silence", file.string(), p.error);
        return clip;
    }
    clip->length = p.format->length;
    clip->sampleRate = p.format->sampleRate;
    clip->channels = p.format->channels;
    return clip;
}

}  // namespace pb
