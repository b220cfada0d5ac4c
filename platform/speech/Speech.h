// Speaking a short text at run time with the espeak-ng library: into 16-bit mono samples in
// memory, and from there into a WAV file. Nothing leaves the machine.
//
// The library keeps one global state and is not thread-safe, so every call here takes one lock
// for the whole process; speak from a worker thread (SpeechWorker), never from the frame loop.
// The library is started on first use, told not to end the process when its voice data is
// missing; when it cannot start or lacks the voice, nothing is spoken.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace pb {

struct Speech {
    std::vector<int16_t> samples;  // mono
    int sampleRate = 0;
    double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0; }
};

// `text` is UTF-8; `voice` a library voice name ("en-gb", "de"). The silence the library puts
// before and after the speech is trimmed off. Empty when the library, the voice or the text
// gives no sound.
std::optional<Speech> speak(std::string_view text, std::string_view voice, int wordsPerMinute);

// Writes a 16-bit mono WAV. The file appears by a rename from a work file beside it (named with
// a leading dot), so a reader sees it whole or not at all. False when it could not be written.
bool writeWav(const Speech& speech, const std::filesystem::path& file);

}  // namespace pb
