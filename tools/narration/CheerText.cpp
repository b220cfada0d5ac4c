#include "tools/narration/CheerText.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tools/narration/Voice.h"

namespace pb::narration {
namespace {

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

std::vector<Cheer> parseCheers(std::string_view text, const std::string& name) {
    std::vector<Cheer> cheers;
    int lineNo = 0;
    auto fail = [&](const std::string& what) {
        throw std::runtime_error(name + ":" + std::to_string(lineNo) + ": " + what);
    };
    size_t pos = 0;
    while (pos <= text.size()) {
        const size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (lineNo == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
        line = trim(line);
        if (line.empty() || line.front() == '#') continue;
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) fail("expected \"LANGUAGE: text\"");
        const std::string language(trim(line.substr(0, colon)));
        const std::string body(trim(line.substr(colon + 1)));
        if (!voiceFor(language)) fail("no voice for the language \"" + language + "\" (eng, ger, esp, cro, hun)");
        for (const Cheer& c : cheers)
            if (c.language == language) fail("a second cheer for \"" + language + "\"");
        if (body.empty()) fail("the text is empty");
        cheers.push_back({language, body});
    }
    return cheers;
}

std::vector<Cheer> readCheers(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return parseCheers(text.str(), file.filename().string());
}

}  // namespace pb::narration
