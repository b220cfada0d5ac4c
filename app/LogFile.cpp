/*
 * Picks where the log is kept and points the logger there, setting the terminal's verbosity first
 * so that it holds even without a file.
 */
#include "app/LogFile.h"

#include <cstdlib>

#include "platform/log/Log.h"

namespace pb {

std::filesystem::path defaultLogFile() {
    namespace fs = std::filesystem;
    // Relative values are to be ignored, as the XDG base directory rules say.
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "picturebook" / "picturebook.log";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "state" / "picturebook" / "picturebook.log";
    // routeLog takes the empty path as no log file.
    return {};
}

void routeLog(const std::filesystem::path& file, bool verbose) {
    log::setVerbose(verbose);
    if (file.empty()) return;
    // A folder that cannot be made shows up below, when the file cannot be opened.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (!log::toFile(file.string())) log::error("the log file {} cannot be written; the log goes nowhere", file.string());
}

}  // namespace pb
