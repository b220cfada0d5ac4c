// ClipDecoder: decodes sound files on a thread of its own, so that a clip asked for ahead (the
// next page's narration, the music a tap will start) costs the frame that plays it nothing.
// Decoding a page's narration takes about 10 ms, the menu music about 30. A clip is taken back
// by the thread that plays it: done, it is handed over; being decoded, it is waited for;
// not yet started, it is left to the caller to decode itself.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/MadeAhead.h"

struct Mix_Chunk;
struct SDL_Thread;

namespace pb {

class ClipDecoder {
public:
    using Decode = std::function<Mix_Chunk*(const std::string& path)>;
    using Free = std::function<void(Mix_Chunk*)>;

    ClipDecoder(Decode decode, Free free);
    // Finishes the clip being decoded; frees what was never taken.
    ~ClipDecoder();
    ClipDecoder(const ClipDecoder&) = delete;
    ClipDecoder& operator=(const ClipDecoder&) = delete;

    // Nothing when the path was asked for already, or there is no thread.
    void request(const std::string& path) {
        if (thread_) ahead_.request(path);
    }
    // The decoded chunk (null when the file does not decode), once decoded; nothing when the
    // path was never asked for or had not started (the caller decodes it).
    std::optional<Mix_Chunk*> take(const std::string& path) { return ahead_.take(path); }
    // True while the path waits for its turn or is being decoded.
    bool pending(const std::string& path) { return ahead_.pending(path); }

private:
    // An SDL thread, so that SDL frees what it keeps per thread (the error text) as it ends.
    static int runThread(void* decoder);

    Free free_;
    MadeAhead<std::string, Mix_Chunk*> ahead_;
    SDL_Thread* thread_ = nullptr;  // null: everything is decoded by its caller
};

}  // namespace pb
