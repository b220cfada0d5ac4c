// Where log lines go: a quiet console shows errors only, the log file and a capture get every
// line, and the file stays small however much is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/log/Log.h"
#include "tests/support/Harness.h"

namespace pb {
namespace {

// Checks where log lines end up: on the console, in the log file and in a capture. The tests set
// the logger's process-wide state, write lines, then read the file back through this helper or
// catch standard error with gtest. Files live in a temporary folder owned by the fixture.
std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct LogRouting : ::testing::Test {
    test::TempDir dir;
    void TearDown() override {
        // The settings belong to the whole process, so the console is made verbose again for
        // whichever tests run next.
        log::setVerbose(true);
        log::toFile((dir.path() / "after.log").string());  // lets go of the test's file
    }
};

TEST_F(LogRouting, AQuietConsoleShowsErrorsWhileTheFileAndACaptureGetEverything) {
    const auto file = dir.path() / "picturebook.log";
    ASSERT_TRUE(log::toFile(file.string()));
    for (bool verbose : {false, true}) {
        log::setVerbose(verbose);
        // A new capture for each pass, so each one counts just its own two lines.
        log::Capture capture;
        testing::internal::CaptureStderr();
        log::info("an information line {}", verbose);
        log::error("an error line {}", verbose);
        const std::string console = testing::internal::GetCapturedStderr();
        EXPECT_EQ(console.find("an information line") != std::string::npos, verbose) << console;
        EXPECT_NE(console.find("an error line"), std::string::npos) << console;
        EXPECT_EQ(capture.lines().size(), 2u);
    }
    const std::string written = readAll(file);
    // The first of these was written while the console was quiet, so finding it shows that the
    // file ignores that setting.
    for (const char* line : {"an information line false", "an error line false", "an information line true"})
        EXPECT_NE(written.find(line), std::string::npos) << line;
}

TEST_F(LogRouting, TheFileStaysSmall) {
    const auto file = dir.path() / "picturebook.log";
    ASSERT_TRUE(log::toFile(file.string(), 64 * 1024));
    log::setConsole(false);
    const std::string filler(200, 'x');
    // Each line is over 200 bytes, so this writes more than a million against a limit of 65,536.
    for (int k = 0; k < 5000; ++k) log::info("{} {}", k, filler);
    log::setConsole(true);
    EXPECT_LE(std::filesystem::file_size(file), 64u * 1024);
    EXPECT_NE(readAll(file).find("4999 "), std::string::npos) << "the newest lines are kept";
    // A plain file cannot hold a folder entry, so opening a log beneath it must fail and report
    // false.
    std::ofstream(dir.path() / "plain") << "a file, not a folder";
    EXPECT_FALSE(log::toFile((dir.path() / "plain" / "picturebook.log").string()));
}

}  // namespace
}  // namespace pb
