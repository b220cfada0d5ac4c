// A words file (content/_texts/words_<language>.txt): the words and short phrases the quests
// say, each under a key, one line each:
//
//   # comment
//   n3: three
//   chooseResultTask: Choose the right answer!
//
// A key is letters, digits and underscores (it names the clip: _vos/_words/<language>/<key>.ogg);
// each key comes once and its text is not empty. Anything else is refused with the file's name
// and the line number. Entries keep the file's order.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pb::narration {

struct Word {
    std::string key;
    std::string text;
};

// Throws pb::storytext::Error (a std::runtime_error).
std::vector<Word> parseWords(std::string_view text, const std::string& name);
std::vector<Word> readWords(const std::filesystem::path& file);

}  // namespace pb::narration
