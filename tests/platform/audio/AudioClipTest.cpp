// Clip lengths read from file headers, against sox's own reading of files made by espeak-ng
// and sox, and hand-built files for the layouts those tools do not write.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"

namespace pb {
namespace {

namespace fs = std::filesystem;

bool haveTools() { return std::system("command -v espeak-ng sox soxi >/dev/null 2>&1") == 0; }

// soxi -D prints the length in seconds. Any failure to run it or to read a number gives -1, which
// the caller rejects by requiring a length above 0.
double soxiLength(const fs::path& p) {
    const std::string cmd = "soxi -D '" + p.string() + "'";
    FILE* f = ::popen(cmd.c_str(), "r");
    double d = -1;
    if (f) {
        if (std::fscanf(f, "%lf", &d) != 1) d = -1;
        ::pclose(f);
    }
    return d;
}

// Little-endian WAV pieces, for layouts the tools do not produce.
std::string u16(unsigned v) { return {char(v & 0xff), char(v >> 8 & 0xff)}; }
// The low half goes first, so 0x12345678 is written as 78 56 34 12.
std::string u32(uint32_t v) { return u16(v & 0xffff) + u16(v >> 16); }
// A claimed size other than 0 replaces the true one, to build headers that do not match their
// data. The padding byte is not counted in the size: "abc" claims 3 but takes 12 bytes, 8 of
// header, 3 of body and 1 of padding.
std::string chunk(const std::string& id, const std::string& body, uint32_t claimed = 0) {
    std::string c = id + u32(claimed ? claimed : uint32_t(body.size())) + body;
    return body.size() % 2 ? c + '\0' : c;
}
std::string fmtChunk(unsigned channels, uint32_t rate, unsigned bits) {
    // The bytes of one frame across all channels: 2 channels of 16 bits give 4. Times the rate,
    // that is the header's bytes per second.
    const unsigned block = channels * bits / 8;
    return chunk("fmt ", u16(1) + u16(channels) + u32(rate) + u32(rate * block) + u16(block) + u16(bits));
}
// The 4 accounts for the WAVE tag, which the size includes; the RIFF tag and the size field itself
// are left out.
std::string riff(const std::string& chunks) { return "RIFF" + u32(uint32_t(chunks.size() + 4)) + "WAVE" + chunks; }

// One Ogg page holding one short packet (the checksum is not checked by the reader).
std::string oggPage(char type, uint64_t granule, uint32_t serial, const std::string& packet) {
    // The length 5 keeps the zero version byte that a plain literal would lose. Type 2 marks a
    // stream's first page, 4 its last and 0 one in between. The packet's length goes into a single
    // byte, so it must be below 255.
    return std::string("OggS\0", 5) + type + u32(uint32_t(granule)) + u32(uint32_t(granule >> 32)) + u32(serial) +
           u32(0) + u32(0) + '\1' + char(packet.size()) + packet;
}
// A Vorbis identification header for stereo at 44100 Hz, the rate that turns a page's granule
// position into seconds.
const std::string vorbisId = "\x01vorbis" + u32(0) + '\2' + u32(44100) + u32(0) + u32(0) + u32(0) + "\xb8\x01";

struct AudioClipTest : ::testing::Test {
    fs::path dir;
    log::Capture logged;

    void SetUp() override {
        log::setConsole(false);
        // The test name and process id keep tests that run at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() /
              ("pb-clips-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
        // A folder left by an earlier run with the same process id would otherwise mix its clips
        // with these.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        log::setConsole(true);
    }
    fs::path write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return dir / name;
    }
    // Runs a command with {} replaced by the path of `name`; the path.
    fs::path make(const std::string& name, std::string cmd) {
        const fs::path p = dir / name;
        // The command must contain {}: without it find returns npos and replace throws. Only the
        // first {} is filled in.
        cmd.replace(cmd.find("{}"), 2, "'" + p.string() + "'");
        EXPECT_EQ(std::system((cmd + " 2>/dev/null").c_str()), 0) << cmd;
        return p;
    }
};

TEST_F(AudioClipTest, LengthMatchesSoxForGeneratedFiles) {
    if (!haveTools()) GTEST_SKIP() << "espeak-ng and sox are needed to make the clips";
    // This comes before the table because hello.ogg is converted from it; the null command in its
    // row means that the clip already exists.
    make("hello.wav", "espeak-ng -v en-gb -w {} 'Once upon a time, there was a mermaid.'");
    const struct {
        const char* name;
        const char* cmd;
        int rate, channels;
    } cases[] = {
        {"hello.wav", nullptr, 22050, 1},
        {"hello.ogg", "sox hello.wav {}", 22050, 1},
        {"stereo8.wav", "sox -n -r 8000 -c 2 -b 8 {} synth 1.5 sine 440", 8000, 2},
        {"ext24.wav", "sox -n -r 44100 -c 3 -b 24 {} synth 0.75 sine 300", 44100, 3},
        {"float.wav", "sox -n -r 16000 -c 1 -e floating-point -b 32 {} synth 0.4 sine 200", 16000, 1},
        {"stereo.ogg", "sox -n -r 48000 -c 2 {} synth 2.25 sine 440", 48000, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path p = dir / c.name;
        // The cd lets sox find hello.wav by its bare name, while {} is still replaced by the full
        // path.
        if (c.cmd) p = make(c.name, std::string("cd '") + dir.string() + "' && " + c.cmd);
        const double expected = soxiLength(p);
        ASSERT_GT(expected, 0);
        auto clip = loadAudioClip(p);
        EXPECT_NEAR(clip->length, expected, 1e-6);
        EXPECT_EQ(clip->sampleRate, c.rate);
        EXPECT_EQ(clip->channels, c.channels);
        EXPECT_EQ(clip->path, p.string());
        // The key is the file name without its extension, so hello.wav and hello.ogg both have the
        // key hello.
        EXPECT_EQ(clip->key, p.stem().string());
    }
    EXPECT_TRUE(logged.lines().empty());
}

TEST_F(AudioClipTest, LayoutsTheToolsDoNotWrite) {
    // At the 1000 Hz used below, 750 frames last 0.75 s. The cut stereo file holds 1502 bytes at 4
    // per frame, so 375 whole frames or 0.375 s, and the 2 bytes left over are dropped. In the Ogg
    // case the last page of stream 7 stands at 88200, and 88200 / 44100 is 2 s.
    const std::string samples(1500, '\x10');  // 750 frames of 16-bit mono
    const struct {
        const char* name;
        std::string bytes;
        double length;
    } cases[] = {
        // An odd-sized chunk before the data is padded to an even size.
        {"list.wav", riff(fmtChunk(1, 1000, 16) + chunk("LIST", "abc") + chunk("data", samples)), 0.75},
        // Written as a stream: the sizes are unknown, the data runs to the end of the file.
        {"stream.wav", riff(fmtChunk(1, 1000, 16) + chunk("data", samples, 0xffffffff)), 0.75},
        // A file of over a megabyte is read in pieces, not whole.
        {"long.wav", riff(fmtChunk(1, 1000, 16) + chunk("LIST", std::string(3 << 19, 'x')) + chunk("data", samples)),
         0.75},
        // A cut file counts the whole frames it holds.
        {"cut.wav", riff(fmtChunk(2, 1000, 16) + chunk("data", samples + "xy", 4000)), 0.375},
        // Another logical stream in the same file does not count.
        {"muxed.ogg",
         oggPage('\2', 0, 7, vorbisId) + oggPage('\2', 0, 9, "other") + oggPage('\0', 0, 7, "\x03vorbis") +
             oggPage('\0', 66150, 7, "audio") + oggPage('\0', 999999, 9, "other") + oggPage('\4', 88200, 7, "end"),
         2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(loadAudioClip(write(c.name, c.bytes))->length, c.length);
    }
    EXPECT_TRUE(logged.lines().empty());
}

TEST_F(AudioClipTest, CutOggCountsItsCompletePages) {
    if (!haveTools()) GTEST_SKIP() << "sox is needed to make the clip";
    const fs::path full = make("full.ogg", "sox -n -r 22050 -c 1 {} synth 6 whitenoise vol 0.5");
    std::ifstream in(full, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // Half the bytes of 6 s of noise hold roughly 3 s. The bounds are wide because the length ends
    // at the last page that is still whole, and page sizes depend on the encoder.
    const double cut = loadAudioClip(write("cut.ogg", bytes.substr(0, bytes.size() / 2)))->length;
    EXPECT_GT(cut, 1.0);
    EXPECT_LT(cut, 5.0);
    EXPECT_TRUE(logged.lines().empty());
}

TEST_F(AudioClipTest, UnreadableFileGivesSilenceAndOneError) {
    // Each row breaks at a different step: no file, no known header, a RIFF that is not WAVE, a
    // chunk that is absent, an Ogg stream that is not Vorbis, a cut page header. With zero
    // channels a frame has 0 bytes, so frames cannot be counted; with headers only, no page moves
    // past position 0.
    const struct {
        const char* name;
        std::optional<std::string> bytes;  // absent: no such file
    } cases[] = {
        {"missing.wav", std::nullopt},
        {"empty.wav", ""},
        {"text.ogg", "this is not a sound"},
        {"riff.wav", std::string("RIFF\x10\0\0\0AVI LIST", 16)},
        {"nodata.wav", riff(fmtChunk(1, 22050, 16))},
        {"nofmt.wav", riff(chunk("data", "1234"))},
        {"nochannels.wav", riff(fmtChunk(0, 22050, 16) + chunk("data", "1234"))},
        {"opus.ogg", oggPage('\2', 0, 1, "OpusHead" + std::string(11, '\1')) + oggPage('\0', 48000, 1, "audio")},
        {"header.ogg", std::string("OggS\0\2", 6) + "short"},
        {"headers-only.ogg", oggPage('\2', 0, 1, vorbisId) + oggPage('\0', 0, 1, "\x03vorbis")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture lasts for the whole test, so it is emptied for each row to count that row's
        // lines alone.
        logged.clear();
        const fs::path p = c.bytes ? write(c.name, *c.bytes) : dir / c.name;
        auto clip = loadAudioClip(p);
        // Even on failure the caller gets a clip object, one of length 0 and never null, so it can
        // be used without a check.
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->length, 0);
        ASSERT_EQ(logged.lines().size(), 1u);
        EXPECT_TRUE(logged.lines()[0].isError);
        EXPECT_NE(logged.lines()[0].text.find(p.string()), std::string::npos) << logged.lines()[0].text;
    }
}

}  // namespace
}  // namespace pb
