/*
 * Turns the command line into ProgramOptions with CLI11. The defaults come first, from the
 * installed content if there is one, so that --help can show them; parsing then overwrites what
 * was given, and the path strings are copied over only after it succeeds. Last, the content folder
 * decides which generated content goes with it.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>

#include "app/ContentLocation.h"

namespace pb {

ParsedOptions parseOptions(int argc, const char* const* argv) {
    ParsedOptions out;
    ProgramOptions& o = out.options;
    ContentLocation installed;
    const bool isInstalled = installedContent(runningExecutable(), installed);
    o.content = isInstalled ? installed.content : std::filesystem::path(PB_SOURCE_CONTENT);
    // CLI11 fills these strings; an option left out stays empty, except content, which starts as
    // the default folder.
    std::string script, screenshot, shots, dataDir, content = o.content.string();

    CLI::App app{"picturebook: an interactive fairy-tale picture book"};
    app.add_flag("--headless", o.headless, "run without a window or sound device (drawing happens offscreen)");
    auto* scriptOpt = app.add_option("--script", script, "play a scenario file (see the README for its lines)")
                          ->check(CLI::ExistingFile);
    app.add_option("--screenshot", screenshot, "save what is drawn as PNG after the scenario, or at exit");
    app.add_option("--shots", shots, "folder for the scenario's screenshots (default: the current folder)")
        ->needs(scriptOpt);
    // Zero is refused, so a frames value of 0 still means not given.
    app.add_option("--frames", o.frames, "run this many frames, then exit (headless default: 90, or the scenario)")
        ->check(CLI::Range(1, 1000000000));
    app.add_option("--data-dir", dataDir,
                   "folder of the stored settings (settings.db; default: the user's data folder)");
    app.add_option("--content", content, "the content folder")->check(CLI::ExistingDirectory)->capture_default_str();
    app.add_option("--seed", o.seed, "seed of the random numbers")->capture_default_str();
    auto* fullscreenOpt = app.add_flag("--fullscreen", o.fullscreen, "fill the screen");
    // The number is optional: a bare --stats counts as 1.
    app.add_option("--stats", o.stats,
                   "start-up against a bare SDL window, median and range of N pairs of runs (see the README); "
                   "frame time, memory and text figures")
        ->expected(0, 1)
        ->default_str("1")
        ->check(CLI::Range(1, 1000));
    app.add_flag("--stats-run", o.statsRun, "one measured run: print this run's own figures (what --stats starts)");
    app.add_flag("--verbose", o.verbose, "show every log line in the terminal, not only errors (all go to the log file)");
    fullscreenOpt->excludes("--headless");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        // --help leaves with 0; CLI11's various error codes all become 2.
        out.exitCode = code == 0 ? 0 : 2;
        return out;
    }
    // With argc 0 the range is empty and does not start past the end.
    o.arguments.assign(argv + std::min(argc, 1), argv + argc);
    o.script = script;
    o.screenshot = screenshot;
    o.shots = shots;
    o.dataDir = dataDir;
    o.content = content;
    // The same folder however it was written (relative, with a trailing slash, through a link).
    std::error_code ec;
    // A folder that matches neither default, or cannot be compared, leaves generatedContent empty,
    // so built files are not mixed into other content.
    if (isInstalled && std::filesystem::equivalent(o.content, installed.content, ec))
        o.generatedContent = installed.generated;
    else if (std::filesystem::equivalent(o.content, PB_SOURCE_CONTENT, ec))
        o.generatedContent = PB_GENERATED_CONTENT;
    return out;
}

}  // namespace pb
