/*
 * Speaks a text by giving the synthesiser a text file and passing its WAV output through the
 * converter. speak() does this once for the whole text; speakSentences() does it for each
 * sentence, measures the trimmed pieces, adds their lengths up into start times and joins them. In
 * both, the rename over the clip is the last step that can fail, so an exception leaves the old
 * clip in place.
 */
#include "tools/narration/Synthesiser.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "tools/narration/Subprocess.h"

namespace pb::narration {

namespace fs = std::filesystem;

namespace {

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Removes the work files whatever way speak() leaves.
struct WorkFiles {
    std::vector<fs::path> paths;
    ~WorkFiles() {
        // The error_code form does not throw, which matters while an exception is already
        // unwinding; a file that was never made, or was renamed away, is no error.
        std::error_code ec;
        for (const auto& p : paths) fs::remove(p, ec);
    }
};

ProcessResult run(const std::vector<std::string>& argv) {
    ProcessResult r = runProcess(argv);
    if (!r.ok()) throw SynthesisError(argv[0] + " failed (" + r.describe() + ")");
    return r;
}

void writeText(const fs::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << spokenText(text) << '\n';
    // Flushing first brings a late write error, such as a full disk, into the stream state tested
    // next.
    out.flush();
    if (!out) throw SynthesisError("cannot write " + file.string());
}

// Both paths lie in the same folder, so the rename replaces an existing clip in one step.
void moveInto(const fs::path& encoded, const fs::path& clip) {
    std::error_code ec;
    fs::rename(encoded, clip, ec);
    if (ec) throw SynthesisError("cannot write " + clip.string() + ": " + ec.message());
}

// The pause between two sentences of a timed clip, about what the synthesiser leaves after a
// full stop.
constexpr double kSentencePause = 0.35;

}  // namespace

// "Hello \nworld" becomes "Hello, world" and "Hi.\nYou" becomes "Hi. You". Blank lines add
// nothing: at the second break the space is stripped again, the comma is found, and one space goes
// back.
std::string spokenText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (const char c : text) {
        if (c != '\n') {
            out += c;
            continue;
        }
        while (!out.empty() && (out.back() == ' ' || out.back() == '\t')) out.pop_back();
        // A line that ends its own sentence needs nothing more; another gets a comma's pause.
        const bool closed = out.empty() || std::string_view(".!?,;:").find(out.back()) != std::string_view::npos ||
                            out.ends_with("\xE2\x80\xA6");  // …
        out += closed ? " " : ", ";
    }
    return out;
}

void Synthesiser::speak(std::string_view text, const Voice& voice, const fs::path& clip) const {
    const fs::path dir = clip.parent_path();
    const std::string stem = std::string(workPrefix) + clip.stem().string();
    WorkFiles work{{dir / (stem + ".txt"), dir / (stem + ".wav"), dir / (stem + ".ogg")}};
    const fs::path& textFile = work.paths[0];
    const fs::path& speech = work.paths[1];
    const fs::path& encoded = work.paths[2];

    writeText(textFile, text);
    run({programs_.synthesiser, "-b", "1", "-v", std::string(voice.name), "-s", std::to_string(voice.wordsPerMinute), "-w",
         speech.string(), "-f", textFile.string()});
    // The synthesiser starts speaking at once but trails about 0.4 s of silence: cut the tail
    // so that both ends get the same pause.
    const std::string pad = number(finish.silence);
    // The silence effect used this way trims only the start, so the speech is reversed, trimmed
    // and reversed back.
    run({programs_.converter, speech.string(), "-t", "ogg", encoded.string(), "reverse", "silence", "1", "0.005",
         "0.01%", "reverse", "norm", number(finish.peakDecibels), "pad", pad, pad});
    moveInto(encoded, clip);
}

std::vector<double> Synthesiser::speakSentences(std::string_view text, const std::vector<Sentence>& sentences,
                                                const Voice& voice, const fs::path& clip) const {
    const fs::path dir = clip.parent_path();
    const std::string stem = std::string(workPrefix) + clip.stem().string();
    WorkFiles work{{dir / (stem + ".ogg")}};
    std::vector<std::string> pieces;
    for (size_t i = 0; i < sentences.size(); ++i) {
        const std::string name = stem + "-" + std::to_string(i);
        // For 001.ogg the first sentence gets .work-001-0.txt, .work-001-0.wav and, once trimmed,
        // .work-001-0t.wav.
        const fs::path textFile = dir / (name + ".txt"), speech = dir / (name + ".wav"), piece = dir / (name + "t.wav");
        // Listed before any of them exists, so a failure halfway through still removes them.
        work.paths.insert(work.paths.end(), {textFile, speech, piece});
        writeText(textFile, text.substr(sentences[i].begin, sentences[i].end - sentences[i].begin));
        run({programs_.synthesiser, "-b", "1", "-v", std::string(voice.name), "-s", std::to_string(voice.wordsPerMinute), "-w",
             speech.string(), "-f", textFile.string()});
        // Each piece loses the synthesiser's trailing silence; all but the last get the pause.
        std::vector<std::string> trim = {programs_.converter, speech.string(), piece.string(), "reverse",
                                         "silence", "1", "0.005", "0.01%", "reverse"};
        // The pause becomes part of the piece, so the length measured below already includes it.
        if (i + 1 < sentences.size()) trim.insert(trim.end(), {"pad", "0", number(kSentencePause)});
        run(trim);
        pieces.push_back(piece.string());
    }
    if (pieces.empty()) throw SynthesisError("nothing to say");

    std::vector<std::string> info = {programs_.converter, "--i", "-D"};
    info.insert(info.end(), pieces.begin(), pieces.end());
    std::istringstream lengths(run(info).out);
    std::vector<double> starts;
    // The joined clip begins with this much padding. With pieces of 2.35 and 1.9 seconds the
    // starts are 0.2 and 2.55.
    double at = finish.silence;
    for (size_t i = 0; i < pieces.size(); ++i) {
        double length = 0;
        if (!(lengths >> length)) throw SynthesisError(programs_.converter + " gave no length for " + pieces[i]);
        starts.push_back(at);
        at += length;
    }

    // Taken only now, because the insertions in the loop may move the vector's elements.
    const fs::path& encoded = work.paths[0];
    const std::string pad = number(finish.silence);
    std::vector<std::string> join = {programs_.converter};
    join.insert(join.end(), pieces.begin(), pieces.end());
    // Loudness is set on the joined sound, so one gain applies to all sentences.
    join.insert(join.end(), {"-t", "ogg", encoded.string(), "norm", number(finish.peakDecibels), "pad", pad, pad});
    run(join);
    moveInto(encoded, clip);
    return starts;
}

}  // namespace pb::narration
