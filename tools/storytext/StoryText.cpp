#include "tools/storytext/StoryText.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace pb::storytext {
namespace {

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

bool validUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 4;
        if (extra == 4 || i + extra >= s.size()) return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
        i += extra + 1;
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

StoryText parse(std::string_view text, const std::string& name) {
    StoryText story;
    int lineNo = 0;
    auto fail = [&](const std::string& what) {
        throw Error(name + ":" + std::to_string(lineNo) + ": " + what);
    };
    size_t pos = 0;
    while (pos <= text.size()) {
        const size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (lineNo == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
        line = trim(line);
        if (line.empty() || line.front() == '#') continue;
        if (!validUtf8(line)) fail("the line is not UTF-8 text");

        const bool isPage = line.starts_with("page ");
        const bool isQuest = line.starts_with("quest ");
        if (!isPage && !isQuest) fail("expected \"page N:\" or \"quest N:\" at the start of the line");
        std::string_view rest = line.substr(isPage ? 5 : 6);
        int number = -1;
        const auto [after, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
        if (ec != std::errc() || after == rest.data() + rest.size() || *after != ':')
            fail("expected a number and a colon after \"" + std::string(isPage ? "page" : "quest") + "\"");
        const std::string body = unescape(trim(rest.substr(static_cast<size_t>(after - rest.data()) + 1)));
        if (body.empty()) fail("the text is empty");

        if (isPage) {
            if (!story.quests.empty()) fail("pages come before the quests");
            if (number != static_cast<int>(story.pages.size()) + 1)
                fail("expected page " + std::to_string(story.pages.size() + 1) + ", found page " + std::to_string(number));
            story.pages.push_back(body);
        } else {
            if (number != static_cast<int>(story.quests.size()))
                fail("expected quest " + std::to_string(story.quests.size()) + ", found quest " + std::to_string(number));
            story.quests.push_back(body);
        }
    }
    return story;
}

StoryText read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) throw Error("cannot read " + file.string());
    return parse(text.str(), file.filename().string());
}

}  // namespace pb::storytext
