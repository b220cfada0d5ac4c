// The sentences of a page text, as the narration speaks them one by one and the reader
// highlights them: a sentence ends after ".", "!", "?" or "…" (and any closing quote or
// bracket) followed by white space or the end of the text. Byte ranges into the text, without
// the white space between sentences.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pb::narration {

struct Sentence {
    size_t begin = 0;
    size_t end = 0;
};

std::vector<Sentence> splitSentences(std::string_view text);

// The timings kept beside a clip ("001.ogg" has ".001.timings", which the resource store does
// not see): the text's length in bytes, then one line per sentence with the second it starts
// at and its byte range in the text.
//
//   text 131
//   0.200 0 73
//   4.512 74 131
std::string timingsName(const std::string& clip);
// Writes it whole or not at all (a temporary file and a rename). Throws std::runtime_error.
void writeTimings(const std::filesystem::path& file, std::string_view text, const std::vector<Sentence>& sentences,
                  const std::vector<double>& starts);

}  // namespace pb::narration
