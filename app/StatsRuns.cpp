/*
 * Starts this program and a second one from the same directory as child processes, in turn, and
 * takes their start-up times from what they print. runStatsPairs builds both argument lists once;
 * for each pair it calls runCapturing twice, picks the timed lines out with figureOn and collects
 * times and ratios, which spreadOf and describe turn into the summary. The children are tied to
 * this code by plain text: line prefixes both sides must share, and one environment variable
 * carrying the start moment. A pair that lacks either time ends the whole run.
 */
#include "app/StatsRuns.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/sdl/StartupProbe.h"

extern char** environ;

namespace pb {

namespace {

constexpr int kWindowFrames = 90;
// Each run starts this long after the one before ended: a display server still taking down the
// last window made the next start 10 to 20 ms longer, whichever program it was.
constexpr auto kSettle = std::chrono::milliseconds(250);

// The exit code stays -1 when the pipe could not be made or the program could not be started;
// lines is then empty.
struct Ran {
    int exitCode = -1;
    std::vector<std::string> lines;  // its standard output
};

// Runs a program with its standard output read here, noting in its environment the
// boot-clock moment just before it was started.
Ran runCapturing(const std::string& program, const std::vector<std::string>& args) {
    Ran ran;
    int fds[2];
    // Close-on-exec keeps the child from inheriting these two descriptors; the copy that dup2 puts
    // on its standard output does not carry the flag, so that one survives the exec.
    if (pipe2(fds, O_CLOEXEC) != 0) return ran;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);

    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const std::string variable = std::string(kStartedAtVariable) + "=";
    std::vector<char*> env;
    // An inherited copy of the variable is left out, so the child finds just the value noted
    // below.
    for (char** e = environ; *e; ++e)
        if (!std::string_view(*e).starts_with(variable)) env.push_back(*e);
    std::string noted;
    // The first empty slot is for the noted moment, the second ends the list. Adding both now
    // leaves only the formatting and one pointer store between reading the clock and the spawn.
    env.push_back(nullptr);
    env.push_back(nullptr);

    std::fflush(stdout);
    noted = fmt::format("{}{:.6f}", variable, bootSeconds());
    env[env.size() - 2] = noted.data();
    pid_t pid = 0;
    // posix_spawn returns the error number itself, so the message uses that result and not errno.
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must be closed before reading: read reports the end of the output
    // only once no write end is open, so the loop below would otherwise wait forever.
    close(fds[1]);
    if (failed != 0) {
        close(fds[0]);
        std::fprintf(stderr, "picturebook: %s cannot be started: %s\n", program.c_str(), std::strerror(failed));
        return ran;
    }
    std::string out;
    char buffer[4096];
    // The output is read to its end before waitpid, because a child that fills the pipe blocks
    // until someone reads and would never exit.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        out.append(buffer, size_t(n));
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal is reported as 128 plus the signal number, so signal 11 gives 139.
    ran.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    for (size_t from = 0; from < out.size();) {
        // The last line counts even without a newline, and a final newline adds no empty line:
        // both "a\nb" and "a\nb\n" give "a" and "b".
        const size_t end = std::min(out.find('\n', from), out.size());
        ran.lines.push_back(out.substr(from, end - from));
        from = end + 1;
    }
    return ran;
}

std::string describe(const Spread& s, const char* unit) {
    return fmt::format("{:.2f}{} median, {:.2f} to {:.2f}", s.median, unit, s.low, s.high);
}

}  // namespace

// Works on its own copy, so the caller's order is kept. An even count takes the mean of the middle
// two: 10, 1, 3, 2 sorts to 1, 2, 3, 10 and gives 2.5.
Spread spreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

std::vector<std::string> measuredRunArguments(const ProgramOptions& o) {
    std::vector<std::string> out;
    const auto& a = o.arguments;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].starts_with("--stats=")) continue;
        if (a[i] == "--stats") {
            // Its count, when one was given.
            const auto digit = [](unsigned char c) { return std::isdigit(c) != 0; };
            // Only an argument made entirely of digits is taken as the count: "--stats 5 demo"
            // leaves "demo", and so does "--stats demo".
            if (i + 1 < a.size() && !a[i + 1].empty() && std::all_of(a[i + 1].begin(), a[i + 1].end(), digit))
                ++i;
            continue;
        }
        out.push_back(a[i]);
    }
    out.push_back("--stats-run");
    if (!o.headless && o.frames == 0) {
        out.push_back("--frames");
        out.push_back(std::to_string(kWindowFrames));
    }
    return out;
}

// The size is that of a default VideoOptions; of the options given, only headless and fullscreen
// are carried over.
std::vector<std::string> bareWindowArguments(const ProgramOptions& o) {
    const VideoOptions video;
    std::vector<std::string> out{"--size", fmt::format("{}x{}", video.width, video.height)};
    if (o.headless) out.push_back("--headless");
    if (o.fullscreen) out.push_back("--fullscreen");
    return out;
}

// strtod skips leading white space, so the prefix need not end in a space. With prefix "a:", "a:
// 12.5 ms" gives 12.5, while "a: 12.5 s" and "a: ms" give nothing.
std::optional<double> figureOn(const std::string& line, std::string_view prefix) {
    if (!line.starts_with(prefix)) return std::nullopt;
    char* end = nullptr;
    const char* from = line.c_str() + prefix.size();
    const double v = std::strtod(from, &end);
    if (end == from || !std::string_view(end).starts_with(" ms")) return std::nullopt;
    return v;
}

int runStatsPairs(const ProgramOptions& o) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        std::fprintf(stderr, "picturebook: --stats cannot find this program (/proc/self/exe): %s\n",
                     ec.message().c_str());
        return 1;
    }
    const std::string bare = (self.parent_path() / "pb_bare_window").string();
    const auto bookArgs = measuredRunArguments(o);
    const auto bareArgs = bareWindowArguments(o);

    std::vector<double> books, bares, ratios;
    std::vector<std::string> lastFigures;
    std::string bareDescription, bareSteps;
    int code = 0;
    for (int pair = 1; pair <= o.stats; ++pair) {
        std::this_thread::sleep_for(kSettle);
        const Ran book = runCapturing(self.string(), bookArgs);
        std::this_thread::sleep_for(kSettle);
        const Ran window = runCapturing(bare, bareArgs);
        std::optional<double> bookMs, bareMs;
        // Cleared for each pair, so after the loop only the last book run's figures remain.
        lastFigures.clear();
        for (const std::string& line : book.lines) {
            if (auto v = figureOn(line, kFirstFrameLine)) bookMs = v;
            else if (line.starts_with("stats:")) lastFigures.push_back(line);
            else std::printf("%s\n", line.c_str());
        }
        for (const std::string& line : window.lines)
            if (line.starts_with(kBareStepsLine)) bareSteps = line;
            else if (auto v = figureOn(line, kBareWindowLine)) {
                bareMs = v;
                const size_t open = line.find(" (");
                // Takes the text between " (" and the line's last character, the closing
                // parenthesis: for "b 5 ms (x y)", open is 6 and the length is 12 - 6 - 3 = 3,
                // giving "x y".
                if (open != std::string::npos) bareDescription = line.substr(open + 2, line.size() - open - 3);
            }
        // A failing book run that still reported its time does not stop the pairs; the first such
        // code is kept and returned at the end.
        if (book.exitCode != 0 && code == 0) code = book.exitCode;
        if (!bookMs || !bareMs) {
            const std::string why =
                (bookMs ? "" : fmt::format("the book presented no frame (exit code {}) ", book.exitCode)) +
                (bareMs ? "" : "the bare window presented nothing");
            std::fprintf(stderr, "picturebook: pair %d of %d not measured: %s\n", pair, o.stats, why.c_str());
            return code ? code : 1;
        }
        books.push_back(*bookMs);
        bares.push_back(*bareMs);
        // The ratio is taken within each pair, so its median can differ from the ratio of the
        // medians: books 10, 12, 20 against windows 5, 10, 8 give ratios 2, 1.2, 2.5 with median
        // 2, though 12 / 8 is 1.5.
        ratios.push_back(*bookMs / *bareMs);
        std::printf("stats: pair %d of %d: book %.2f ms, bare window %.2f ms, ratio %.2f\n", pair, o.stats, *bookMs,
                    *bareMs, ratios.back());
    }
    std::printf("stats: start-up from each process's start to the return of its first present, %d pair%s in turn:\n",
                o.stats, o.stats == 1 ? "" : "s");
    std::printf("stats:   book        %s\n", describe(spreadOf(books), " ms").c_str());
    std::printf("stats:   bare window %s (%s)\n", describe(spreadOf(bares), " ms").c_str(), bareDescription.c_str());
    std::printf("stats:   ratio       %s (goal <= 1.25)\n", describe(spreadOf(ratios), "").c_str());
    for (const std::string& line : lastFigures) {
        std::printf("%s\n", line.c_str());
        if (line.starts_with(kStepsLine) && !bareSteps.empty()) std::printf("%s\n", bareSteps.c_str());
    }
    return code;
}

}  // namespace pb
