#include "tools/narration/Voice.h"

#include <cstdint>
#include <cstdio>

namespace pb::narration {
namespace {

// Raise when the way a clip is made changes in a way the voice and finish settings do not show
// (how the text is prepared, the converter's steps), so that every clip is made again.
constexpr int recipe = 1;

}  // namespace

const Voice* voiceFor(std::string_view language) {
    for (const Voice& v : kSpeechVoices)
        if (v.language == language) return &v;
    return nullptr;
}

std::string fingerprint(std::string_view text, const Voice& voice, bool timed) {
    // Lengths in front of the fields, so that no two different inputs read the same.
    char head[160];
    std::snprintf(head, sizeof head, "%d|%zu:%.*s|%d|%.3f|%.2f|%s%zu:", recipe, voice.name.size(),
                  int(voice.name.size()), voice.name.data(), voice.wordsPerMinute, finish.silence,
                  finish.peakDecibels, timed ? "timed|" : "", text.size());
    char out[20];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(fnv1a(text, fnv1a(head))));
    return out;
}

}  // namespace pb::narration
