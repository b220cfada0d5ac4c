// The command line of picturebook. Parsing prints --help and errors itself; an error in the
// options is a message and exit code 2.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pb {

struct ProgramOptions {
    static constexpr int kDefaultHeadlessFrames = 90;  // three seconds at 30 per second

    bool headless = false;
    std::filesystem::path script;      // a scenario to play; empty: none
    std::filesystem::path screenshot;  // after the scenario, or at exit; empty: none
    std::filesystem::path shots;       // where the scenario's screenshots go; empty: the current folder
    int frames = 0;                    // 0: not given
    std::filesystem::path dataDir;     // empty: the user's data folder
    std::filesystem::path content;     // the content folder
    // What the build makes from the default content (expanded scenes, covers, sounds):
    // searched after `content`; empty when another content folder was asked for.
    std::filesystem::path generatedContent;
    uint64_t seed = 1;
    bool fullscreen = false;
    // --stats N: measure start-up in N pairs of separate runs of the book and the bare window
    // (0: not asked for). A measured run has statsRun set and prints its own figures.
    int stats = 0;
    bool statsRun = false;
    std::vector<std::string> arguments;  // as given, without the program's name
    bool verbose = false;  // the terminal shows every log line, not only errors

    // Headless runs end: after the scenario, or after --frames (default three seconds).
    int headlessFrames() const { return frames > 0 ? frames : script.empty() ? kDefaultHeadlessFrames : 0; }
};

struct ParsedOptions {
    ProgramOptions options;
    std::optional<int> exitCode;  // set when the program should end now (--help: 0, errors: 2)
};

ParsedOptions parseOptions(int argc, const char* const* argv);

}  // namespace pb
