// Voices: how each of the book's languages is spoken, by the narration recorded at build time
// and by the child's name spoken at run time, so that the name sounds like the instruction
// around it. A little slower than the synthesiser's 175 words a minute: the listeners are 3 to
// 8. In the order of the language indices (1 English ... 5 Hungarian). Both name what they
// record by the same hash of the settings and the text.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace pb {

struct SpeechVoice {
    std::string_view language;  // our language code, as in the content's folder names
    std::string_view name;      // the synthesiser's voice
    int wordsPerMinute = 0;
};

inline constexpr std::array<SpeechVoice, 5> kSpeechVoices = {{
    {"eng", "en-gb", 145},
    {"ger", "de", 145},
    {"esp", "es", 145},
    {"cro", "hr", 145},
    {"hun", "hu", 145},
}};

// 64-bit FNV-1a, continuing from `h`.
constexpr uint64_t fnv1a(std::string_view s, uint64_t h = 14695981039346656037ull) {
    for (const unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace pb
