/*
 * Times a program's start in seconds on the boot clock and measures how soon a bare black frame
 * can be presented. The process's start comes from the kernel's record in /proc/self/stat,
 * replaced by a finer time from the environment when the two agree. Steps noted during the start
 * go into a fixed table shared by the threads, each as its distance from that start, and are later
 * sorted into one line of milliseconds. The bare measurement notes its steps in the same table.
 */
#include "platform/sdl/StartupProbe.h"

#include <SDL2/SDL.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace pb {

namespace {

std::string rendererName(SDL_Renderer* r) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(r, &info) == 0 ? info.name : "unknown";
}

BareStartup failed(const char* what) {
    BareStartup b;
    b.error = std::string(what) + ": " + SDL_GetError();
    return b;
}

void clearAndPresent(SDL_Renderer* renderer, BareStartup& b) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    // Read once SDL_RenderPresent returns, so any wait for the display inside that call is
    // counted.
    b.presentedAt = bootSeconds();
    noteStartupStep("presented");
    b.ok = true;
}

std::optional<double> notedStart() {
    const char* v = std::getenv(kStartedAtVariable);
    if (!v || !*v) return std::nullopt;
    char* end = nullptr;
    const double s = std::strtod(v, &end);
    // The whole value must be a number above zero: "12.5x", "0" and "nan" all count as nothing
    // noted.
    if (end == v || *end != '\0' || !(s > 0)) return std::nullopt;
    return s;
}

struct StartupStep {
    // Kept as a pointer, not copied: the name must outlive the table, as a string literal does.
    const char* name;
    double at;
};
StartupStep steps[kMaxStartupSteps];
std::atomic<size_t> stepCount = 0;

}  // namespace

void noteStartupStep(const char* name) {
    // Worked out on the first call only; negative when the start is unknown, and then no step is
    // kept.
    static const double start = processStartSeconds();
    if (start < 0) return;
    // fetch_add gives each caller its own slot, so two threads cannot write the same one. Past the
    // table's end the step is dropped but the count still grows, so readers must cap it.
    if (const size_t i = stepCount.fetch_add(1); i < kMaxStartupSteps) steps[i] = {name, bootSeconds() - start};
}

std::string describeStartupSteps() {
    // Steps of two threads may have been noted out of order.
    std::vector<StartupStep> sorted(steps, steps + std::min(stepCount.load(), kMaxStartupSteps));
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
    std::string out;
    char figure[32];
    for (const StartupStep& s : sorted) {
        std::snprintf(figure, sizeof figure, " %.1f", s.at * 1000);
        out += (out.empty() ? "" : ", ") + std::string(s.name) + figure;
    }
    return out;
}

double bootSeconds() {
    timespec ts{};
    // Counts from boot, suspended time included, as the kernel's start time does, so the two can
    // be subtracted.
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

std::optional<unsigned long long> statStartTicks(std::string_view line) {
    // The command name (field 2) is in parentheses and may hold spaces and parentheses itself.
    const size_t close = line.rfind(')');
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view rest = line.substr(close + 1);
    // Fields 3 to 22; the start time is field 22.
    for (int field = 3;; ++field) {
        const size_t from = rest.find_first_not_of(' ');
        if (from == std::string_view::npos) return std::nullopt;
        rest = rest.substr(from);
        // A field with no space after it runs to the end of the text.
        const size_t to = std::min(rest.find(' '), rest.size());
        if (field == 22) {
            unsigned long long ticks = 0;
            const auto [p, ec] = std::from_chars(rest.data(), rest.data() + to, ticks);
            // The digits must fill the field and fit the type; otherwise there is no start time.
            if (ec != std::errc() || p != rest.data() + to) return std::nullopt;
            return ticks;
        }
        rest = rest.substr(to);
    }
}

// With a tick of 0.01 and a kernel time of 100.25, a noted 100.257 lies between 100.248 and
// 100.262 and is returned. A noted 100.30, perhaps inherited from an earlier process, is outside
// and gives 100.25.
double pickStart(double kernel, std::optional<double> noted, double tick) {
    // Noted just before the process was made; the kernel's record is that moment rounded down.
    constexpr double kSlack = 0.002;
    if (noted && *noted >= kernel - kSlack && *noted < kernel + tick + kSlack) return *noted;
    return kernel;
}

double processStartSeconds() {
    std::ifstream in("/proc/self/stat");
    const std::string line((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto ticks = statStartTicks(line);
    const long perSecond = sysconf(_SC_CLK_TCK);
    if (!ticks || perSecond <= 0) return -1;
    // At 100 ticks per second, 10025 ticks are 100.25 s, known only to within 0.01 s.
    const double tick = 1.0 / double(perSecond);
    return pickStart(double(*ticks) * tick, notedStart(), tick);
}

SDL_Window* makeBookWindow(const VideoOptions& options) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    int w = std::max(options.width, 1), h = std::max(options.height, 1);
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_DisplayMode desktop;
        // If the desktop's size cannot be read, the size from the options stays.
        if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) w = desktop.w, h = desktop.h;
    }
    return SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
}

BareStartup measureBareStartup(const VideoOptions& options) {
    const int w = std::max(options.width, 1), h = std::max(options.height, 1);
    BareStartup b;
    if (options.headless) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
        if (!surface) return failed("no offscreen surface");
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        if (!renderer) {
            SDL_FreeSurface(surface);
            return failed("no software renderer");
        }
        clearAndPresent(renderer, b);
        b.description = "no video driver: offscreen surface, renderer " + rendererName(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        return b;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return failed("no video");
    noteStartupStep("video");
    SDL_Window* window = makeBookWindow(options);
    if (!window) {
        // Built before SDL_QuitSubSystem, which could change the error text it reads.
        b = failed("no window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return b;
    }
    noteStartupStep("window");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    noteStartupStep("renderer");
    if (renderer) {
        clearAndPresent(renderer, b);
        const char* driver = SDL_GetCurrentVideoDriver();
        b.description =
            std::string("video driver ") + (driver ? driver : "unknown") + ", renderer " + rendererName(renderer);
        // The renderer goes before its window, and after its name has been read.
        SDL_DestroyRenderer(renderer);
    } else {
        b = failed("no renderer");
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return b;
}

std::string currentVideoDriver() {
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "";
}

bool showsNothing(const std::string& videoDriver) { return videoDriver == "offscreen" || videoDriver == "dummy"; }

}  // namespace pb
