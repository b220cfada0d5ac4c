// Fuzzing the stored settings: any file where the store expects its database must be set
// aside or read, never crash; the store works afterwards.
//   cmake --preset fuzz && cmake --build --preset fuzz &&
//   build/fuzz/tests/fuzz/fuzz_settings -max_total_time=60 build/fuzz/corpus/settings tests/fuzz/corpus/settings
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/log/Log.h"
#include "platform/store/Settings.h"
#include "tests/fuzz/Scratch.h"

namespace fs = std::filesystem;

namespace {

// Once a process: SQLite keeps its pages in one buffer and counts no memory, so that a run does
// not pay for a hundred allocations under the sanitizers; and it takes no file locks (some
// ninety system calls a run), which guard against other processes: each worker has a folder of
// its own. What is read from the file stays the same.
bool setUpSqlite() {
    int header = 0;
    sqlite3_config(SQLITE_CONFIG_PCACHE_HDRSZ, &header);
    constexpr int kPages = 64, kPageSize = 4096;
    static std::vector<char> pages(size_t(kPages) * size_t(kPageSize + header));
    sqlite3_config(SQLITE_CONFIG_PAGECACHE, pages.data(), kPageSize + header, kPages);
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    if (sqlite3_initialize() != SQLITE_OK) return false;
    sqlite3_vfs* unlocked = sqlite3_vfs_find("unix-none");
    return unlocked && sqlite3_vfs_register(unlocked, 1) == SQLITE_OK;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (pb::log::setConsole(false), setUpSqlite());
    if (!ready) std::abort();
    static const pb::fuzz::Scratch scratch("settings");
    static const fs::path file = scratch.dir() / "settings.db";
    // The last run's store, its journal and what it set aside go; the folder stays.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(scratch.dir(), ec)) fs::remove(entry.path(), ec);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    {
        pb::Settings s(file);
        s.setInt("LangIndexNumber", s.getInt("LangIndexNumber", 1));
        s.setString("PlayerName", s.getString("PlayerName", ""));
    }
    return 0;
}
