// How each language is spoken: the synthesiser voice and its speed, and the finishing of every
// clip (silence around it, loudness). Everything here goes into a clip's fingerprint, so
// changing a setting re-records exactly the clips it affects.
#pragma once

#include <string>
#include <string_view>

#include "platform/speech/Voices.h"

namespace pb::narration {

// The book's voices: the child's name is spoken at run time as the narration is here.
using Voice = SpeechVoice;

// The voice of one of our language codes; nullptr for a code we do not speak.
const Voice* voiceFor(std::string_view language);

// The same clip finishing for every voice.
struct Finish {
    double silence = 0.2;      // seconds before and after the speech
    double peakDecibels = -3;  // loudness: the peak is set to this
};
inline constexpr Finish finish{};

// What a clip sounds like, in 16 hex digits: a hash of the text, the voice and every setting that
// shapes the sound. Equal fingerprints mean the same recording.
// A timed clip (spoken sentence by sentence) sounds different from an untimed one.
std::string fingerprint(std::string_view text, const Voice& voice, bool timed = false);

}  // namespace pb::narration
