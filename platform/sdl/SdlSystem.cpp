/*
 * Holds SDL subsystems by scope and runs two early start-up steps.
 */
#include "platform/sdl/SdlSystem.h"

#include <SDL2/SDL.h>

#include "platform/sdl/StartupProbe.h"

namespace pb {

SdlSubsystem::SdlSubsystem(uint32_t flags) : flags_(flags) {
    ok_ = SDL_InitSubSystem(flags) == 0;
    // Copied at once, because later SDL calls can overwrite the text.
    if (!ok_) error_ = SDL_GetError();
}

SdlSubsystem::~SdlSubsystem() {
    if (ok_) SDL_QuitSubSystem(flags_);
}

EarlyVideo::EarlyVideo() : video_(SDL_INIT_VIDEO) { noteStartupStep("video"); }

void settleSdlCpuFeatures() { SDL_HasSSE2(); }

}  // namespace pb
