// SentenceTimings: where each sentence of a page starts in its narration clip, read from the
// small file the narration build keeps beside the clip (".001.timings" for "001.ogg": the
// text's length in bytes, then per sentence its start in seconds and its byte range). The
// reader highlights the sentence being read; a clip without timings, or timings made for
// another text, highlight nothing.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

struct SentenceTimings {
    struct Sentence {
        double start = 0;  // seconds into the clip
        size_t begin = 0;  // byte range in the page text
        size_t end = 0;
    };
    size_t textBytes = 0;
    std::vector<Sentence> sentences;

    // The timings beside `clip`; nothing when there are none or they are damaged.
    static std::optional<SentenceTimings> besideClip(const std::filesystem::path& clip);
    static std::optional<SentenceTimings> parse(std::string_view text);

    // Whether they were made for this text (a changed text has stale ranges).
    bool fits(std::string_view text) const;
    // The sentence read at `seconds` into the clip: the last one started; nullptr before the first.
    const Sentence* at(double seconds) const;
};
