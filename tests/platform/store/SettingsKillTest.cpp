// A process writing settings killed at random moments, again and again on one file: after each
// kill the store opens as it is (nothing set aside, still on disk), the file passes SQLite's
// integrity check, and each value is the last one the writer saw written or the one it was
// writing. Forty kills here; PB_SETTINGS_KILLS=1000 makes it a soak.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "platform/log/Log.h"
#include "platform/store/Settings.h"
#include "tests/support/Harness.h"

namespace pb {
namespace {

namespace fs = std::filesystem;

// Text long enough that its write spans several pages of the file.
std::string storyOf(int n) {
    std::string s;
    while (s.size() < 6000) s += std::to_string(n) + ' ';
    return s;
}

// The writer: from what the store holds, counts up; each value the store has written goes to
// `out` once setInt returns. Never returns.
[[noreturn]] void writeUntilKilled(const fs::path& file, int out) {
    log::setConsole(false);
    Settings s(file);
    for (int n = s.getInt("Counter", 0) + 1;; ++n) {
        s.setInt("Counter", n);
        s.setString("Story", storyOf(n));
        if (::write(out, &n, sizeof n) != sizeof n) _exit(2);
    }
}

std::string integrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        else
            result = sqlite3_errmsg(db);
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(db);
    return result;
}

int kills() {
    const char* n = std::getenv("PB_SETTINGS_KILLS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 40;
}

TEST(SettingsKillTest, AKilledWriterLeavesTheOldOrTheNewValue) {
    test::TempDir dir;
    const fs::path file = dir.path() / "settings.db";
    std::mt19937 random(17);
    // From the fork on: some kills land while the store opens, most among the writes.
    std::uniform_int_distribution<int> delayMicros(0, 30000);
    int confirmed = 0;   // the last counter a writer saw written
    int storyFound = 0;  // the story's number when the writer started
    int writesSeen = 0;
    const int rounds = kills();
    for (int round = 0; round < rounds; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            writeUntilKilled(file, fds[1]);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the writer ended by itself";
        for (int n = 0; ::read(fds[0], &n, sizeof n) == sizeof n; ++writesSeen) confirmed = n;
        ::close(fds[0]);

        if (!fs::exists(file)) continue;  // killed before the store was made
        ASSERT_EQ(integrityCheck(file), "ok") << "round " << round;
        log::Capture logged;
        log::setConsole(false);
        {
            Settings s(file);
            EXPECT_TRUE(s.persistent()) << "round " << round;
            const int counter = s.getInt("Counter", 0);
            // The write in flight may have landed: the counter one past what was seen.
            EXPECT_TRUE(counter == confirmed || counter == confirmed + 1)
                << "round " << round << ": " << counter << " after " << confirmed << " was written";
            // The story is written after the counter: it is the one written with the counter,
            // the one before (killed between the two) or, when this writer got no further than
            // its first counter, the story it found.
            const std::string story = s.getString("Story");
            const int storyNumber = story.empty() ? 0 : std::atoi(story.c_str());
            EXPECT_EQ(story, storyNumber > 0 ? storyOf(storyNumber) : "") << "round " << round << ": a torn story";
            EXPECT_TRUE(storyNumber == counter || storyNumber == counter - 1 || storyNumber == storyFound)
                << "round " << round << ": story " << storyNumber << " with counter " << counter << " (the writer found "
                << storyFound << ")";
            confirmed = counter;
            storyFound = storyNumber;
        }
        log::setConsole(true);
        for (const auto& line : logged.lines()) EXPECT_FALSE(line.isError) << "round " << round << ": " << line.text;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
                << "round " << round << ": " << entry.path();
    }
    // The kills fell among the writes, not all before the first.
    EXPECT_GT(writesSeen, rounds);
    std::printf("%d kills, %d writes seen, last counter %d\n", rounds, writesSeen, confirmed);
}

}  // namespace
}  // namespace pb
