// Picture files: the pixel size from a PNG header or an SVG root element, and clear errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/log/Log.h"
#include "platform/ui/Picture.h"

namespace pb {
namespace {

namespace fs = std::filesystem;

struct PictureTest : ::testing::Test {
    fs::path dir;
    log::Capture capture;

    void SetUp() override {
        log::setConsole(false);
        const auto* test = ::testing::UnitTest::GetInstance();
        // The process id and the test name keep test processes that run at the same time out of
        // each other's files.
        dir = fs::temp_directory_path() /
              ("pb-picture-" + std::to_string(::getpid()) + "-" + test->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        // The console setting is global and would otherwise stay off for later tests.
        log::setConsole(true);
    }
    fs::path write(const std::string& name, const std::string& bytes) {
        const fs::path p = dir / name;
        // The temporary stream closes at the end of the statement, so the file is complete before
        // its path is returned.
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
};

// The first 33 bytes of a PNG: signature and image header chunk.
std::string pngHeader(uint32_t w, uint32_t h) {
    // The length is given because the bytes contain zeros, at which a plain C string would end: 8
    // of signature, 4 of chunk length and 4 of chunk type.
    std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // Both numbers are written high byte first, so 640 becomes 00 00 02 80.
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((v >> shift) & 0xFF));
    s += std::string("\x08\x06\0\0\0", 5) + "CRC!";
    return s;
}

TEST_F(PictureTest, SizesFromTheFileHeader) {
    struct Case {
        const char* name;
        std::string bytes;
        int width, height;
    };
    // In half.svg the missing height follows from the viewBox: 960 * 1200 / 1920 = 600.
    // Percentages give no pixel size, yet the file still loads. In straddle.svg the root starts at
    // byte 4087, so a read of 4096 bytes would end inside the word width.
    const Case cases[] = {
        {"card.png", pngHeader(640, 480), 640, 480},
        {"plain.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="200"></svg>)", 300, 200},
        {"px.svg", R"(<?xml version="1.0"?><!-- a <svg> here --><svg width='120px' height = "60px"/>)", 120, 60},
        {"box.svg", R"(<svg viewBox="0 0 1920 1200"><rect stroke-width="3"/></svg>)", 1920, 1200},
        {"half.svg", R"(<svg width="960" viewBox="0,0,1920,1200"></svg>)", 960, 600},
        {"percent.svg", R"(<svg width="100%" height="100%"></svg>)", 0, 0},
        // Beyond the first few kilobytes read: a long comment first, a root element cut by the read.
        {"late.svg", "<!--" + std::string(5000, 'x') + "--><svg width=\"30\" height=\"20\"/>", 30, 20},
        {"straddle.svg", "<!--" + std::string(4080, 'x') + "--><svg  width=\"31\" height=\"21\"/>", 31, 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto pic = readPictureFile(write(c.name, c.bytes));
        ASSERT_NE(pic, nullptr);
        EXPECT_EQ(pic->width, c.width);
        EXPECT_EQ(pic->height, c.height);
        EXPECT_EQ(pic->hasSize(), c.width > 0);
        EXPECT_EQ(pic->path, (dir / c.name).string());
    }
    // A picture without a size is no error and must not be logged.
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(PictureTest, UnreadableFilesAreLoggedWithTheirPath) {
    // short.png stops within the image header chunk. empty.png has a whole header but a width of
    // zero, which is an error here, unlike an SVG without a size.
    const fs::path cases[] = {
        dir / "missing.png",
        write("text.png", "not a picture at all"),
        write("short.png", pngHeader(1, 1).substr(0, 14)),
        write("empty.png", pngHeader(0, 10)),
    };
    for (const auto& p : cases) {
        SCOPED_TRACE(p.string());
        // Cleared for each file, so that the count of one line below belongs to this file alone.
        capture.clear();
        EXPECT_EQ(readPictureFile(p), nullptr);
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(capture.lines()[0].isError);
        EXPECT_NE(capture.lines()[0].text.find(p.string()), std::string::npos) << capture.lines()[0].text;
    }
}

}  // namespace
}  // namespace pb
