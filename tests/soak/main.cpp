// soak_randomplay: random play over every scene of the build table for as many actions as asked,
// drawn every few actions; outside CI (the random-play test plays 400 a scene). Each round (one
// scene, a seed of its own) runs in a child process, so a crash or a sanitizer report is counted
// and the soak goes on; what a round wrote to standard error is kept when it failed. Prints one
// line of figures at the end: actions, frames drawn, rounds, crashes, sanitizer reports, error
// lines in the log, time. Exits 1 when anything failed.
//
//   build/asan/tests/soak/soak_randomplay --events 1000000 --jobs 8 --out build/asan/soak
#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "tests/content/RandomPlayer.h"
#include "tests/support/GlobalState.h"
#include "tests/support/ShippedContent.h"

namespace fs = std::filesystem;
using namespace pb::test;

namespace {

struct Figures {
    long long actions = 0, drawn = 0, errorLines = 0;
    int rounds = 0, crashes = 0, sanitizerReports = 0, failedStarts = 0;
};

// One round in this (child) process: "actions drawn errorLines" on `out`, the error lines on
// standard error; 3 when the scene did not load. The child then exits the ordinary way, so the
// leak checker looks at what the round left.
int playRound(const PlayScene& scene, int actions, int drawEvery, int out) {
    resetGlobalState();
    Harness h(contentOptions());
    RandomPlayer player(h, scene.seed, drawEvery);
    if (!player.start(scene.entry)) return 3;
    player.play(actions);
    long long errors = 0;
    for (const auto& line : h.log().lines())
        if (line.isError) {
            ++errors;
            std::fprintf(stderr, "log error: %s\n", line.text.c_str());
        }
    const std::string result = fmt::format("{} {} {}\n", player.actions(), player.framesDrawn(), errors);
    if (::write(out, result.data(), result.size()) < 0) return 4;
    return 0;
}

struct Running {
    int round;
    int pipe;
    fs::path log;
    std::string name;
};

bool mentionsSanitizer(const fs::path& log) {
    std::ifstream in(log);
    std::stringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    return text.find("Sanitizer") != std::string::npos || text.find("runtime error:") != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
    long long events = 1000000;
    int jobs = 1, perRound = 2000, drawEvery = 5;
    uint64_t seed = 1;
    double seconds = 0;
    std::string outDir = "soak";
    CLI::App app{"soak_randomplay: random play over every scene, each round in a process of its own"};
    app.add_option("--events", events, "actions in all")->capture_default_str()->check(CLI::PositiveNumber);
    app.add_option("--jobs", jobs, "rounds at a time")->capture_default_str()->check(CLI::Range(1, 256));
    app.add_option("--round", perRound, "actions a round")->capture_default_str()->check(CLI::Range(1, 1000000));
    app.add_option("--draw-every", drawEvery, "draw after every N actions (0: never)")->capture_default_str();
    app.add_option("--seed", seed, "the first round's seed; round k plays seed + k")->capture_default_str();
    app.add_option("--seconds", seconds, "start no round after this long (0: no limit)")->capture_default_str();
    app.add_option("--out", outDir, "where the logs of failed rounds go")->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    const auto scenes = playScenes(fs::path(PB_CONTENT) / "build.json", 0);
    if (scenes.empty()) {
        std::fprintf(stderr, "soak_randomplay: no scenes in %s/build.json\n", PB_CONTENT);
        return 2;
    }
    fs::create_directories(outDir);
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };

    Figures f;
    long long started = 0;
    int nextRound = 0;
    std::map<pid_t, Running> running;
    while (true) {
        while (int(running.size()) < jobs && started < events && (seconds <= 0 || elapsed() < seconds)) {
            PlayScene scene = scenes[size_t(nextRound) % scenes.size()];
            scene.seed = seed + uint64_t(nextRound);
            const int actions = int(std::min<long long>(perRound, events - started));
            const fs::path log = fs::path(outDir) / fmt::format("round-{}.log", nextRound);
            int fds[2];
            if (::pipe(fds) != 0) return 2;
            std::fflush(nullptr);
            const pid_t pid = ::fork();
            if (pid < 0) return 2;
            if (pid == 0) {
                ::close(fds[0]);
                const int err = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                if (err >= 0) ::dup2(err, 2);
                std::exit(playRound(scene, actions, drawEvery, fds[1]));
            }
            ::close(fds[1]);
            running[pid] = {nextRound, fds[0], log, scene.entry.displayName()};
            started += actions;
            ++nextRound;
        }
        if (running.empty()) break;
        int status = 0;
        const pid_t pid = ::wait(&status);
        if (pid < 0) break;
        auto it = running.find(pid);
        if (it == running.end()) continue;
        const Running r = it->second;
        running.erase(it);
        char buf[128] = {};
        const ssize_t n = ::read(r.pipe, buf, sizeof buf - 1);
        ::close(r.pipe);
        ++f.rounds;
        long long actions = 0, drawn = 0, errors = 0;
        const bool reported = n > 0 && std::sscanf(buf, "%lld %lld %lld", &actions, &drawn, &errors) == 3;
        f.actions += actions;
        f.drawn += drawn;
        f.errorLines += errors;
        std::string what;
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && reported) {
            if (errors == 0) {
                fs::remove(r.log);
                continue;
            }
            what = fmt::format("{} error lines in the log", errors);
        } else if (WIFEXITED(status) && WEXITSTATUS(status) == 3) {
            ++f.failedStarts;
            what = "the scene did not load";
        } else if (mentionsSanitizer(r.log)) {
            ++f.sanitizerReports;
            what = "a sanitizer report";
        } else {
            ++f.crashes;
            what = WIFSIGNALED(status) ? fmt::format("killed by signal {}", WTERMSIG(status))
                                       : fmt::format("exit {}", WEXITSTATUS(status));
        }
        std::printf("round %d (%s, seed %llu): %s; see %s\n", r.round, r.name.c_str(),
                    static_cast<unsigned long long>(seed + uint64_t(r.round)), what.c_str(), r.log.c_str());
        std::fflush(stdout);
    }
    std::printf(
        "soak: %lld actions in %d rounds over %zu scenes, %lld frames drawn, %d crashes, %d sanitizer reports, "
        "%lld error lines, %d scenes that did not load, %.0f s (%.0f actions a second)\n",
        f.actions, f.rounds, scenes.size(), f.drawn, f.crashes, f.sanitizerReports, f.errorLines, f.failedStarts,
        elapsed(), f.actions / std::max(elapsed(), 1e-9));
    return f.crashes || f.sanitizerReports || f.errorLines || f.failedStarts ? 1 : 0;
}
