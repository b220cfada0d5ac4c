/*
 * Loads sentence timings, checks them, and finds a sentence by time. Parsing accepts a text whole
 * or not at all, so at() can rely on starts that never fall.
 */
#include "story/SentenceTimings.h"

#include <fstream>
#include <sstream>
#include <string>

std::optional<SentenceTimings> SentenceTimings::besideClip(const std::filesystem::path& clip) {
    if (clip.empty()) return std::nullopt;
    std::ifstream in(clip.parent_path() / ("." + clip.stem().string() + ".timings"), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream all;
    all << in.rdbuf();
    return parse(all.str());
}

std::optional<SentenceTimings> SentenceTimings::parse(std::string_view text) {
    std::istringstream in{std::string(text)};
    SentenceTimings t;
    std::string word;
    if (!(in >> word >> t.textBytes) || word != "text") return std::nullopt;
    Sentence s;
    while (in >> s.start >> s.begin >> s.end) {
        // Starts may be equal and byte ranges may touch, but not overlap: after the range 0 to 10,
        // one beginning at 10 passes and one beginning at 9 is refused.
        const bool ordered = t.sentences.empty() ||
                             (s.start >= t.sentences.back().start && s.begin >= t.sentences.back().end);
        if (!ordered || s.begin >= s.end || s.end > t.textBytes) return std::nullopt;
        t.sentences.push_back(s);
    }
    // A stray word such as "x" stops the loop short of the end and refuses the whole text.
    if (!in.eof() || t.sentences.empty()) return std::nullopt;
    return t;
}

bool SentenceTimings::fits(std::string_view text) const { return text.size() == textBytes; }

const SentenceTimings::Sentence* SentenceTimings::at(double seconds) const {
    const Sentence* found = nullptr;
    // With starts at 0.5 and 2, second 1.9 gives the first sentence and 2 the second. The result
    // points into `sentences` and is valid only while that list is unchanged.
    for (const Sentence& s : sentences)
        if (s.start <= seconds) found = &s;
    return found;
}
