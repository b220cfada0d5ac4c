// Fuzzing the clip-header reader: any file gives a clip, with a length that is a finite number
// of seconds or 0 (silence), never a crash. WAV and Ogg seeds in corpus/clipheader.
//   cmake --preset fuzz && cmake --build --preset fuzz &&
//   build/fuzz/tests/fuzz/fuzz_clipheader -max_total_time=60 build/fuzz/corpus/clipheader tests/fuzz/corpus/clipheader
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"
#include "tests/fuzz/Scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const pb::fuzz::Scratch scratch("clipheader");
    static const std::filesystem::path file = scratch.dir() / "clip";
    static const bool quiet = (pb::log::setConsole(false), true);
    (void)quiet;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    const auto clip = pb::loadAudioClip(file);
    if (!clip || !std::isfinite(clip->length) || clip->length < 0) std::abort();
    return 0;
}
