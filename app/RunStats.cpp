/*
 * Gathers one run's timings and words them as report lines. On each pass runFrames calls
 * firstPresented and then frame, with that frame's work and the renderer's running totals; frame
 * compares those totals with the previous ones to find what this frame cost. lines turns the sums,
 * worst cases and lists into the report once the loop is done. The first frame is kept out of the
 * slow-frame and gap figures, and the first second of game time out of the steady ones.
 */
#include "app/RunStats.h"

#include <fmt/format.h>
#include <sys/resource.h>

#include <algorithm>

#include "platform/sdl/StartupProbe.h"

namespace pb {

RunStats::RunStats() : processStart_(processStartSeconds()) {}

void RunStats::firstPresented() {
    // The loop calls this on every frame; only the first call sets the start-up time.
    if (presented_) return;
    presented_ = true;
    // Both times count from boot, so the difference is the age of the process.
    startSeconds_ = bootSeconds() - processStart_;
    // The gap to the second frame is measured from this present.
    lastEnd_ = Clock::now();
}

void RunStats::frame(double gameTime, double workSeconds, double engineSeconds, const RenderStats& render,
                     const std::function<std::string()>& what) {
    const uint64_t textRasterisations = render.textRasterisations;
    textNow_ = textRasterisations;
    const auto now = Clock::now();
    // An over-budget frame is explained by differences: 12 uploads now against 9 before means 3
    // textures made in it.
    if (frames_ > 0 && workSeconds > kFrameBudget) {
        const RenderStats& p = previous_;
        const double ms = 1000;
        std::string where = fmt::format(
            "input and engine {:.1f} ms, drawing {:.1f} ms: {} pictures decoded as drawn {:.1f} ms, "
            "{} textures made {:.1f} ms, {} texts {:.1f} ms",
            engineSeconds * ms, (workSeconds - engineSeconds) * ms,
            render.picturesDecodedAsDrawn - p.picturesDecodedAsDrawn,
            (render.pictureDecodeSeconds - p.pictureDecodeSeconds) * ms, render.pictureUploads - p.pictureUploads,
            (render.pictureUploadSeconds - p.pictureUploadSeconds) * ms,
            render.textRasterisations - p.textRasterisations, (render.textSeconds - p.textSeconds) * ms);
        if (render.framesHeld != p.framesHeld) where = "held back, " + where;
        if (what) where = what() + "; " + where;
        overBudget_.push_back({workSeconds, gameTime, std::move(where)});
    }
    // A changed total means this frame was held. Totals of 0, 1, 2, 2 make one entry in holds_
    // with frames 2: the first change opens it, the second lengthens it, and the unchanged total
    // resets the count.
    if (render.framesHeld != previous_.framesHeld) {
        if (heldInARow_++ == 0) holds_.push_back({0, gameTime, what ? what() : ""});
        holds_.back().frames = heldInARow_;
    } else {
        heldInARow_ = 0;
    }
    // Must follow both comparisons above; any earlier, their differences would be zero.
    previous_ = render;
    if (frames_ > 0 && workSeconds > worst_) {
        worst_ = workSeconds;
        worstAt_ = gameTime;
    }
    if (frames_ > 0) {
        if (const double gap = std::chrono::duration<double>(now - lastEnd_).count(); gap > longestGap_) {
            longestGap_ = gap;
            longestGapAt_ = gameTime;
        }
    }
    // The first frame ends at its present (what follows it is the next frame's wait).
    if (frames_ > 0 || !presented_) lastEnd_ = now;
    ++frames_;
    // Game time at the end of the frame: a frame that ends within the first second is not steady.
    if (gameTime <= kSteadyAfter + 1e-9) {
        // Moves along until the first steady frame, so that subtracting it in lines leaves just
        // the steady frames' rasterisations.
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
    if (!presented_)
        out.push_back("stats: no frame was presented");
    else if (processStart_ < 0)
        out.push_back("stats: the process's start time cannot be read (/proc/self/stat)");
    else
        out.push_back(fmt::format("{}{:.2f} ms after the process started", kFirstFrameLine, startSeconds_ * ms));
    if (const std::string steps = describeStartupSteps(); presented_ && !steps.empty())
        out.push_back(std::string(kStepsLine) + steps);
    if (frames_ > 1)
        out.push_back(fmt::format("stats: longest frame after the first {:.3f} ms (input, engine and drawing), at {:.2f} s",
                                  worst_ * ms, worstAt_));
    if (frames_ > 1) {
        // Sorted as a copy, since lines is const; at most five frames are named, while the count
        // covers them all.
        auto longest = overBudget_;
        std::sort(longest.begin(), longest.end(), [](const Long& a, const Long& b) { return a.seconds > b.seconds; });
        std::string which;
        for (size_t i = 0; i < std::min<size_t>(longest.size(), 5); ++i)
            which += fmt::format("{}{:.1f} ms at {:.2f} s{}", i ? ", " : ": ", longest[i].seconds * ms, longest[i].at,
                                 longest[i].what.empty() ? "" : " (" + longest[i].what + ")");
        out.push_back(fmt::format("stats: frames after the first over {:.0f} ms of work: {}{}", kFrameBudget * ms,
                                  overBudget_.size(), which));
    }
    if (frames_ > 1) {
        auto longest = holds_;
        // Stable, so runs of equal length stay in the order they happened.
        std::stable_sort(longest.begin(), longest.end(),
                         [](const Hold& a, const Hold& b) { return a.frames > b.frames; });
        std::string which;
        for (size_t i = 0; i < std::min<size_t>(longest.size(), 5); ++i)
            which += fmt::format("{}{} at {:.2f} s{}", i ? ", " : "; the most in a row: ", longest[i].frames,
                                 longest[i].at, longest[i].what.empty() ? "" : " (" + longest[i].what + ")");
        // The first figure counts held frames, the second the unbroken runs of them.
        out.push_back(fmt::format("stats: frames held back while what they draw was made: {} in {} runs{}",
                                  previous_.framesHeld, holds_.size(), which));
    }
    if (frames_ > 1)
        out.push_back(fmt::format("stats: longest time between two frames {:.3f} ms (with present and pacing), at {:.2f} s",
                                  longestGap_ * ms, longestGapAt_));
    if (steadyFrames_ > 0)
        out.push_back(
            fmt::format("stats: steady frame CPU time {:.3f} ms average, {:.3f} ms worst over {} frames "
                        "after the first second (goal < 2 ms)",
                        workSum_ / double(steadyFrames_) * ms, workWorst_ * ms, steadyFrames_));
    else
        out.push_back("stats: no steady frames (the run ended within its first second)");
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes: 51200 prints as 50.0 MB.
    out.push_back(fmt::format("stats: peak memory {:.1f} MB (max RSS)", double(usage.ru_maxrss) / 1024.0));
    // Guards the division when the run had no steady frame.
    if (steadyFrames_ > 0)
        out.push_back(fmt::format("stats: text rasterisations per steady frame {:.2f} (goal 0)",
                                  double(textNow_ - textBeforeSteady_) / double(steadyFrames_)));
    return out;
}

}  // namespace pb
