// Fuzzing the stored settings: any file where the store expects its database must be set
// aside or read, never crash; the store works afterwards.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/log/Log.h"
#include "platform/store/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (pb::log::setConsole(false), true);
    (void)quiet;
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "pb-fuzz-settings";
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
