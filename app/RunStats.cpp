#include "app/RunStats.h"

#include <fmt/format.h>
#include <sys/resource.h>

#include <algorithm>

namespace pb {

namespace {
RunStats::Clock::time_point& startMark() {
    static RunStats::Clock::time_point t = RunStats::Clock::now();
    return t;
}
}  // namespace

RunStats::Clock::time_point RunStats::processStart() { return startMark(); }
void RunStats::markProcessStart() { startMark(); }

void RunStats::setBaseline(BareStartup b, Clock::duration spent) {
    baseline_ = std::move(b);
    baselineSpent_ = spent;
}

void RunStats::firstPresented() {
    if (presented_) return;
    presented_ = true;
    startSeconds_ = std::chrono::duration<double>(Clock::now() - processStart() - baselineSpent_).count();
}

void RunStats::frame(double gameTime, double workSeconds, uint64_t textRasterisations) {
    textNow_ = textRasterisations;
    // Game time at the end of the frame: a frame that ends within the first second is not steady.
    if (gameTime <= kSteadyAfter + 1e-9) {
        textBeforeSteady_ = textRasterisations;
        return;
    }
    ++steadyFrames_;
    workSum_ += workSeconds;
    workWorst_ = std::max(workWorst_, workSeconds);
}

std::vector<std::string> RunStats::lines() const {
    std::vector<std::string> out;
    const double ms = 1000;
    if (presented_)
        out.push_back(fmt::format("stats: first frame presented {:.1f} ms after process start", startSeconds_ * ms));
    else
        out.push_back("stats: no frame was presented");
    if (baseline_.ok) {
        out.push_back(fmt::format("stats: bare SDL window + renderer + one present: {:.1f} ms ({})",
                                  baseline_.seconds * ms, baseline_.description));
        if (presented_ && baseline_.seconds > 0)
            out.push_back(fmt::format("stats: start-up ratio {:.2f} (goal <= 1.5)", startSeconds_ / baseline_.seconds));
    } else {
        out.push_back(fmt::format("stats: bare SDL window could not be measured: {}", baseline_.error));
    }
    if (steadyFrames_ > 0)
        out.push_back(
            fmt::format("stats: steady frame CPU time {:.3f} ms average, {:.3f} ms worst over {} frames "
                        "after the first second (goal < 2 ms)",
                        workSum_ / double(steadyFrames_) * ms, workWorst_ * ms, steadyFrames_));
    else
        out.push_back("stats: no steady frames (the run ended within its first second)");
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    out.push_back(fmt::format("stats: peak memory {:.1f} MB (max RSS)", double(usage.ru_maxrss) / 1024.0));
    if (steadyFrames_ > 0)
        out.push_back(fmt::format("stats: text rasterisations per steady frame {:.2f} (goal 0)",
                                  double(textNow_ - textBeforeSteady_) / double(steadyFrames_)));
    return out;
}

}  // namespace pb
