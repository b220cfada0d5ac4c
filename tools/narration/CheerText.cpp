/*
 * Turns the lines of a cheer file into language and text pairs, kept in file order. readCheers
 * loads the file and passes its contents to parseCheers with the bare file name, which is used in
 * error messages.
 */
#include "tools/narration/CheerText.h"

#include "tools/narration/Voice.h"
#include "tools/storytext/StoryText.h"

namespace pb::narration {

std::vector<Cheer> parseCheers(std::string_view text, const std::string& name) {
    std::vector<Cheer> cheers;
    storytext::forEachEntryLine(text, name, [&](std::string_view line, const storytext::Refuse& refuse) {
        // Only the first colon separates, so "eng: Ready: go!" keeps "Ready: go!" as its text.
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) refuse("expected \"LANGUAGE: text\"");
        const std::string language(storytext::trim(line.substr(0, colon)));
        const std::string body(storytext::trim(line.substr(colon + 1)));
        if (!voiceFor(language)) refuse("no voice for the language \"" + language + "\" (eng, ger, esp, cro, hun)");
        for (const Cheer& c : cheers)
            if (c.language == language) refuse("a second cheer for \"" + language + "\"");
        if (body.empty()) refuse("the text is empty");
        cheers.push_back({language, body});
    });
    return cheers;
}

std::vector<Cheer> readCheers(const std::filesystem::path& file) {
    return parseCheers(storytext::readFile(file), file.filename().string());
}

}  // namespace pb::narration
