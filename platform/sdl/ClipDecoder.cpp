/*
 * Runs the queue ahead_ on one SDL thread, which the destructor stops and joins before freeing
 * chunks nobody took.
 */
#include "platform/sdl/ClipDecoder.h"

#include <SDL2/SDL.h>

#include "platform/sdl/SdlSystem.h"

namespace pb {

ClipDecoder::ClipDecoder(Decode decode, Free free) : free_(std::move(free)), ahead_(std::move(decode)) {
    settleSdlCpuFeatures();
    thread_ = SDL_CreateThread(&ClipDecoder::runThread, "sounds", this);
}

int ClipDecoder::runThread(void* decoder) {
    static_cast<ClipDecoder*>(decoder)->ahead_.serve();
    return 0;
}

ClipDecoder::~ClipDecoder() {
    ahead_.stop();
    if (thread_) SDL_WaitThread(thread_, nullptr);
    // Read after the join, when the thread can add nothing more.
    for (Mix_Chunk* chunk : ahead_.leftovers())
        if (chunk) free_(chunk);
}

}  // namespace pb
