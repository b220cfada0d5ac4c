// Audio clips: a sound file known to the resource store, with its length in seconds.
//
// The length is read from the file's headers without decoding it, so every clip of a story
// is known (and timed waits can be built on it) before a sound device exists. WAV (RIFF, PCM
// or float) and Ogg Vorbis are understood, told apart by their contents rather than their
// names. A file that cannot be read gives a clip of length 0, which plays as silence; the
// reason goes to the log.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/core/FieldTraits.h"

namespace pb {

struct AudioClip : Asset {
    double length = 0;  // seconds
    int sampleRate = 0;
    int channels = 0;
};

// Reads a clip's headers; its key is the file name without extension until the resource
// store gives it its own.
std::shared_ptr<AudioClip> loadAudioClip(const std::filesystem::path& file);

}  // namespace pb
