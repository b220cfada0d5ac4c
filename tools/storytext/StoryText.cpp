/*
 * Turns a story's text file into ordered lists of page and quest texts, stopping with an Error at
 * the first bad line. The file is loaded whole, split into trimmed entry lines, and each line goes
 * through a callback that checks its prefix, number and text before storing it. Line splitting
 * knows nothing of pages or quests, so other line-based formats can use it with their own
 * callback.
 */
#include "tools/storytext/StoryText.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include <utf8proc.h>

namespace pb::storytext {
namespace {

// utf8proc refuses what a hand-written check lets through: overlong forms, surrogates and
// values above U+10FFFF, which the JSON writer of the scene generator would refuse later
// without saying where they came from.
bool validUtf8(std::string_view s) {
    const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(s.data());
    for (size_t i = 0; i < s.size();) {
        utf8proc_int32_t cp = 0;
        const utf8proc_ssize_t n = utf8proc_iterate(p + i, static_cast<utf8proc_ssize_t>(s.size() - i), &cp);
        // Stopping at n <= 0 also guarantees that i advances on each pass, so the loop ends.
        if (n <= 0 || cp < 0) return false;
        i += static_cast<size_t>(n);
    }
    return true;
}

std::string unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    // A non-blank character exists here, so the backward search cannot return npos.
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

void forEachEntryLine(std::string_view text, const std::string& name,
                      const std::function<void(std::string_view line, const Refuse& refuse)>& each) {
    int lineNo = 0;
    // lineNo is captured by reference, so this one callback reports whichever line the loop has
    // reached.
    const Refuse refuse = [&](const std::string& why) {
        throw Error(name + ":" + std::to_string(lineNo) + ": " + why);
    };
    size_t pos = 0;
    // At the last line, find gives npos, end becomes text.size() and pos passes it, ending the
    // loop. For "a\n", a final empty line is visited and skipped.
    while (pos <= text.size()) {
        const size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (lineNo == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
        line = trim(line);
        if (line.empty() || line.front() == '#') continue;
        if (!validUtf8(line)) refuse("the line is not UTF-8 text");
        each(line, refuse);
    }
}

StoryText parse(std::string_view text, const std::string& name) {
    StoryText story;
    forEachEntryLine(text, name, [&](std::string_view line, const Refuse& refuse) {
        const bool isPage = line.starts_with("page ");
        const bool isQuest = line.starts_with("quest ");
        if (!isPage && !isQuest) refuse("expected \"page N:\" or \"quest N:\" at the start of the line");
        const std::string_view rest = line.substr(isPage ? 5 : 6);
        int number = -1;
        const auto [after, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
        // The end check must come before *after, since the view need not be followed by a readable
        // character. Overflowing numbers arrive here through ec.
        if (ec != std::errc() || after == rest.data() + rest.size() || *after != ':')
            refuse("expected a number and a colon after \"" + std::string(isPage ? "page" : "quest") + "\"");
        // Trimming precedes unescaping, so a line break written as "\n" at either end of a text
        // survives.
        const std::string body = unescape(trim(rest.substr(static_cast<size_t>(after - rest.data()) + 1)));
        if (body.empty()) refuse("the text is empty");

        auto& list = isPage ? story.pages : story.quests;
        // The list's size gives the next number: after two pages only "page 3" fits, so gaps and
        // duplicates are both refused.
        const int expected = static_cast<int>(list.size()) + (isPage ? 1 : 0);
        if (isPage && !story.quests.empty()) refuse("pages come before the quests");
        const std::string kind = isPage ? "page " : "quest ";
        if (number != expected)
            refuse("expected " + kind + std::to_string(expected) + ", found " + kind + std::to_string(number));
        list.push_back(body);
    });
    return story;
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // The test is on the input stream: an empty file sets failbit on text alone and yields an
    // empty string.
    if (!in) throw Error("cannot read " + file.string());
    return text.str();
}

StoryText read(const std::filesystem::path& file) { return parse(readFile(file), file.filename().string()); }

}  // namespace pb::storytext
