// Fuzzing the stored settings: any file where the store expects its database must be set
// aside or read, never crash; the store works afterwards.
//   cmake --preset fuzz && cmake --build --preset fuzz &&
//   build/fuzz/tests/fuzz/fuzz_settings -max_total_time=60 build/fuzz/corpus/settings tests/fuzz/corpus/settings
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log/Log.h"
#include "platform/store/Settings.h"

namespace fs = std::filesystem;

namespace {

// The store's folder, removed when the fuzzer ends. A memory file system when there is one: on a
// disk SQLite's syncs make each run some 30 times slower.
struct Scratch {
    fs::path dir = (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                   ("pb-fuzz-settings-" + std::to_string(::getpid()));
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (pb::log::setConsole(false), true);
    (void)quiet;
    static const Scratch scratch;
    const fs::path& dir = scratch.dir;
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    std::ofstream(dir / "settings.db", std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    {
        pb::Settings s(dir / "settings.db");
        s.setInt("LangIndexNumber", s.getInt("LangIndexNumber", 1));
        s.setString("PlayerName", s.getString("PlayerName", ""));
    }
    return 0;
}
