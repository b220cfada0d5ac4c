// SdlSubsystem: a hold on one or more of SDL's subsystems (video, audio, events...) for as long
// as the holder lives. SDL counts how often each subsystem was started, so the window, the
// sound device and the input can each take what they need and let it go in any order; the
// last holder of a subsystem shuts it down. SDL_Quit is never called here: it would pull the
// subsystems from under holders that are still alive.
#pragma once

#include <cstdint>
#include <string>

namespace pb {

class SdlSubsystem {
public:
    // `flags` are SDL_INIT_* values. On failure ok() is false and error() says why; nothing is
    // held then.
    explicit SdlSubsystem(uint32_t flags);
    ~SdlSubsystem();
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

private:
    uint32_t flags_;
    bool ok_ = false;
    std::string error_;
};

// A window's video, started before the program starts a thread of its own: X's input method
// reads its compose table (half a megabyte) a character at a time, and once a process has a
// second thread every character takes a lock, which made the start 20 ms longer. A failure is
// left for the window to report.
class EarlyVideo {
public:
    EarlyVideo();

private:
    SdlSubsystem video_;
};

// SDL works out the processor's features (SSE2 and the like) the first time it is asked, and
// two threads asking at once can lose some of them for the rest of the process: its sound
// conversions then fail, so every clip plays as silence. Called before a thread is started.
void settleSdlCpuFeatures();

}  // namespace pb
