// The cheer file (content/_texts/cheers.txt): what is said when a quest is won, one line per
// language:
//
//   # comment
//   eng: Well done, you did it!
//
// Each language at most once and with a voice (see Voice.h); the text is not empty. Anything
// else is refused with the file's name and the line number.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pb::narration {

struct Cheer {
    std::string language;
    std::string text;
};

// Throws pb::storytext::Error (a std::runtime_error).
std::vector<Cheer> parseCheers(std::string_view text, const std::string& name);
std::vector<Cheer> readCheers(const std::filesystem::path& file);

}  // namespace pb::narration
