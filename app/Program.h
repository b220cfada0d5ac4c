// The program as a whole: reads the scenario (if any), starts the video, sound, web opener
// and engine the options ask for, runs the frame loop in a window or headless, and turns the
// outcome into an exit code: 0 done; 1 the content did not start, a scenario failed or a
// screenshot could not be written; 2 a scenario line could not be read; 3 nothing could be
// drawn (no window opens), so a caller can fall back to a headless run; 4 another copy is
// running on the same data folder (said on standard error, and in a message window when the
// program was to open one).
#pragma once

#include "app/Options.h"

namespace pb {

constexpr int kExitNoVideo = 3;
constexpr int kExitAlreadyRunning = 4;

int runProgram(const ProgramOptions& options);

}  // namespace pb
