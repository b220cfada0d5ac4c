/*
 * Turns the "key: text" lines of a words file into entries in file order, keeping the keys seen so
 * far to catch a repeated one.
 */
#include "tools/narration/WordText.h"

#include <set>

#include "tools/storytext/StoryText.h"

namespace pb::narration {
namespace {

// Plain ASCII ranges, so a letter such as é is refused whatever the locale.
bool keyChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }

}  // namespace

std::vector<Word> parseWords(std::string_view text, const std::string& name) {
    std::vector<Word> words;
    std::set<std::string, std::less<>> keys;
    storytext::forEachEntryLine(text, name, [&](std::string_view line, const storytext::Refuse& refuse) {
        // The first colon splits the line, so the text may hold more of them: "t3: at 3:00" gives
        // the key "t3" and the text "at 3:00".
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) refuse("expected \"key: text\"");
        const std::string key(storytext::trim(line.substr(0, colon)));
        if (key.empty()) refuse("the key is empty");
        for (const char c : key)
            if (!keyChar(c)) refuse("the key \"" + key + "\" may hold only a-z, A-Z, 0-9 and _");
        if (!keys.insert(key).second) refuse("a second \"" + key + "\"");
        std::string body(storytext::trim(line.substr(colon + 1)));
        if (body.empty()) refuse("the text of \"" + key + "\" is empty");
        words.push_back({key, std::move(body)});
    });
    return words;
}

std::vector<Word> readWords(const std::filesystem::path& file) {
    return parseWords(storytext::readFile(file), file.filename().string());
}

}  // namespace pb::narration
