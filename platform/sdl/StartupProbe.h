// StartupProbe: what the start-up figures of --stats are made of. When a process started,
// as the kernel records it (so loading the program and its libraries counts), on the boot
// clock that every process shares; and the bare minimum of showing a picture on this machine:
// SDL's video, a window and a renderer made with the same settings as SdlVideo's, one clear
// and one present. The bare minimum runs in a program of its own (bare/main.cpp, linked with
// SDL alone), so that it pays for loading only what a bare SDL program loads. Headless, the
// bare minimum is the offscreen surface and software renderer that SdlVideo uses there.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/sdl/SdlVideo.h"

struct SDL_Window;

namespace pb {

// The variable in which a process that starts another for --stats notes the boot-clock
// second it did so (finer than the kernel's record, which counts clock ticks of 10 ms).
inline constexpr const char* kStartedAtVariable = "PB_STARTED_AT";

// How the start-up lines of a measured run begin; a number of milliseconds follows.
inline constexpr std::string_view kFirstFrameLine = "stats: first frame presented ";
inline constexpr std::string_view kBareWindowLine = "stats: bare window presented ";

// Seconds on the boot clock (CLOCK_BOOTTIME), the clock of the kernel's start times.
double bootSeconds();
// When this process started, on the boot clock: the kernel's record, or the finer moment
// noted in kStartedAtVariable when the kernel's record agrees with it to a clock tick.
// Negative when the kernel's record cannot be read.
double processStartSeconds();
// The start time (clock ticks after boot) in a line of /proc/PID/stat.
std::optional<unsigned long long> statStartTicks(std::string_view statLine);
// The noted moment when it lies within a tick of the kernel's record (which is rounded
// down to a tick), else the kernel's record.
double pickStart(double kernel, std::optional<double> noted, double tick);

struct BareStartup {
    bool ok = false;
    double presentedAt = 0;   // boot-clock seconds at the return of the first present
    std::string description;  // the video driver and renderer used
    std::string error;        // why it could not be measured
};

// Where the start-up's time goes: a step is noted when it ends, in seconds after the
// process's start, on any thread. At most kMaxStartupSteps are kept; noting allocates nothing.
// They are described once every thread that notes them is done.
inline constexpr size_t kMaxStartupSteps = 16;
void noteStartupStep(const char* name);  // name: a string literal
// "main 11.9, video 33.8, ..." (milliseconds); empty when nothing was noted.
std::string describeStartupSteps();
// How the steps line of a measured run begins; the bare window's says so after "stats: ".
inline constexpr std::string_view kStepsLine = "stats: start-up steps, each ending at ms after the process started: ";
inline constexpr std::string_view kBareStepsLine =
    "stats: the bare window's steps, each ending at ms after the process started: ";

// Opens, clears, presents once and closes again.
BareStartup measureBareStartup(const VideoOptions& options);

// The window of SdlVideo and of the bare minimum: resizable, sharp on high-DPI screens, centred.
// Full screen, it is made at the screen's size: made at the size asked for, its first frames
// would be drawn for that size, and without a window manager SDL's renderer can keep drawing
// into that corner of the screen.
SDL_Window* makeBookWindow(const VideoOptions& options);

// The name of SDL's video driver while video is started ("x11", "wayland", "offscreen",
// "dummy"...); empty when it is not. With no display SDL falls back to drivers that show
// nothing, which a program that was asked for a window wants to know.
std::string currentVideoDriver();
bool showsNothing(const std::string& videoDriver);

}  // namespace pb
