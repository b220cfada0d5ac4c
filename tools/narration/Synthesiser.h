// Speaking one text into one clip: the speech synthesiser writes a WAV file, the audio
// converter trims its tail, sets its loudness, puts a little silence around it and encodes it
// as Ogg Vorbis. A timed clip is spoken sentence by sentence, each trimmed and followed by the
// same short pause, and the pieces are joined: where each piece starts is where its sentence
// starts in the clip.
//
// The text reaches the synthesiser through a file, never as an argument, and both programs are
// run without a shell. Work files sit beside the clip under names starting with a dot (which
// the resource store skips), and the clip appears by a rename: whole, or not at all.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tools/narration/Sentences.h"
#include "tools/narration/Voice.h"

namespace pb::narration {

struct SynthesisError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Programs {
    std::string synthesiser = "espeak-ng";
    std::string converter = "sox";
};

// Names of work files start with this; anything left by a killed build can go.
inline constexpr std::string_view workPrefix = ".work-";

// The text as the synthesiser should read it: a line break becomes a short pause.
std::string spokenText(std::string_view text);

class Synthesiser {
public:
    explicit Synthesiser(Programs programs = {}) : programs_(std::move(programs)) {}

    // Makes `clip` (an .ogg path). Throws SynthesisError naming the program and its message;
    // the clip is then left as it was and the work files are gone.
    void speak(std::string_view text, const Voice& voice, const std::filesystem::path& clip) const;
    // The same, one sentence at a time; gives the second at which each sentence starts.
    std::vector<double> speakSentences(std::string_view text, const std::vector<Sentence>& sentences,
                                       const Voice& voice, const std::filesystem::path& clip) const;

private:
    Programs programs_;
};

}  // namespace pb::narration
