#include "tools/narration/Voice.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace pb::narration {
namespace {

// A little slower than the synthesiser's 175 words a minute: the listeners are 3 to 8.
const std::array<Voice, 5> voices = {{
    {"eng", "en-gb", 145},
    {"ger", "de", 145},
    {"esp", "es", 145},
    {"cro", "hr", 145},
    {"hun", "hu", 145},
}};

// Raise when the way a clip is made changes in a way the settings above do not show (how the
// text is prepared, the converter's steps), so that every clip is made again.
constexpr int recipe = 1;

uint64_t fnv1a(std::string_view s, uint64_t h = 14695981039346656037ull) {
    for (const unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

const Voice* voiceFor(std::string_view language) {
    for (const Voice& v : voices)
        if (v.language == language) return &v;
    return nullptr;
}

std::string fingerprint(std::string_view text, const Voice& voice, bool timed) {
    // Lengths in front of the fields, so that no two different inputs read the same.
    char head[160];
    std::snprintf(head, sizeof head, "%d|%zu:%s|%d|%.3f|%.2f|%s%zu:", recipe, voice.name.size(), voice.name.c_str(),
                  voice.wordsPerMinute, finish.silence, finish.peakDecibels, timed ? "timed|" : "", text.size());
    char out[20];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(fnv1a(text, fnv1a(head))));
    return out;
}

}  // namespace pb::narration
