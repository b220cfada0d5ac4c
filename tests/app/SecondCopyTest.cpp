// One copy of the program per data folder: a second one stops before anything opens and says
// which folder is taken and by which process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/Program.h"
#include "platform/store/DataFolderLock.h"
#include "tests/support/Harness.h"

namespace pb {
namespace {

const std::filesystem::path kDemo = std::filesystem::path(PB_TEST_DATA) / "demo";

// Two headless frames let a run end by itself, and the caller picks the data folder, so each test
// can work in its own temporary one.
ProgramOptions headlessDemo(const std::filesystem::path& dataDir) {
    ProgramOptions o;
    o.headless = true;
    o.frames = 2;
    o.content = kDemo;
    o.dataDir = dataDir;
    return o;
}

TEST(DataFolderLock, OneHolderAtATimeAndFreeAgainWhenItEnds) {
    test::TempDir dir;
    {
        DataFolderLock first(dir.path() / "data");
        ASSERT_EQ(first.state(), DataFolderLock::State::Taken);
        // The lock must refuse a second holder even within one process, which is why the holder
        // reported here is the test's own process id.
        DataFolderLock second(dir.path() / "data");
        EXPECT_EQ(second.state(), DataFolderLock::State::HeldElsewhere);
        EXPECT_EQ(second.holder(), long(::getpid()));
        EXPECT_EQ(DataFolderLock(dir.path() / "other").state(), DataFolderLock::State::Taken);
    }
    // Both locks ended with the block above, so the same folder can be taken again.
    EXPECT_EQ(DataFolderLock(dir.path() / "data").state(), DataFolderLock::State::Taken);
}

TEST(SecondCopy, StopsWithoutTouchingTheSettingsAndSaysWhy) {
    test::TempDir dir;
    {
        // Plays the running copy: the lock is held until the block ends, so the run below, given
        // the same folder, has to refuse.
        DataFolderLock running(dir.path());
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(runProgram(headlessDemo(dir.path())), kExitAlreadyRunning);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("already open (process " + std::to_string(::getpid()) + ")"), std::string::npos) << said;
        EXPECT_NE(said.find(dir.path().string()), std::string::npos) << said;
        // The missing file proves something only because the same run, once the lock is gone,
        // creates it below.
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "settings.db"));
    }
    EXPECT_EQ(runProgram(headlessDemo(dir.path())), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "settings.db"));
}

}  // namespace
}  // namespace pb
