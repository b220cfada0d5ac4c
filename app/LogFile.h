// The program's log file: every line the program logs goes there, kept small, so the terminal
// can stay quiet (errors only, unless --verbose). It lives in the user's state folder.
#pragma once

#include <filesystem>

namespace pb {

// $XDG_STATE_HOME/picturebook/picturebook.log, else ~/.local/state/picturebook/; empty when
// there is no home either.
std::filesystem::path defaultLogFile();

// Sends the log to `file` (its folder made if needed) and sets what the terminal shows.
void routeLog(const std::filesystem::path& file, bool verbose);

}  // namespace pb
