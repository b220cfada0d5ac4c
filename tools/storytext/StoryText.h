// The text file of one story in one language (content/_texts/*.txt): the page texts and the
// quest instructions, which feed both the story scene and the spoken narration.
//
//   # comment
//   page 1: Deep under the sea ...
//   quest 0: put the pieces back together!
//
// Entries must come in order: pages 1, 2, ... without a gap, then quests 0, 1, ... without a
// gap. "\n" in a text is a line break; spaces around a text are dropped. Anything else (an
// unknown prefix, a number out of order, an empty text, a line that is not UTF-8: overlong forms,
// surrogates and values above U+10FFFF included) is refused with
// the file's name and the line number.
#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pb::storytext {

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct StoryText {
    std::vector<std::string> pages;   // element k - 1 is page k
    std::vector<std::string> quests;  // element q is quest q
};

StoryText parse(std::string_view text, const std::string& name);
StoryText read(const std::filesystem::path& file);

// What the content's text files share: the lines that carry entries, trimmed, without blank
// lines, comments ("#"), a byte-order mark or bytes that are not UTF-8. `each` gets the line and
// a way to refuse it, which throws Error with the file's name and the line number.
using Refuse = std::function<void(const std::string& why)>;
void forEachEntryLine(std::string_view text, const std::string& name,
                      const std::function<void(std::string_view line, const Refuse& refuse)>& each);
std::string_view trim(std::string_view s);
// The whole file; throws Error when it cannot be read.
std::string readFile(const std::filesystem::path& file);

}  // namespace pb::storytext
