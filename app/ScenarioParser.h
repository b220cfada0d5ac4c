// Reads scenario text. One command per line; blank lines and lines whose first non-blank
// character is `#` are skipped. A NAME is one word, or a quoted string for names with spaces
// ("Main Camera"); quoted strings know the escapes \" and \\.
//
//   wait 1.5                         seconds, as whole frames at 30 per second (rounded)
//   wait frames 12
//   tap NAME
//   drag NAME onto NAME
//   type NAME TEXT                   TEXT: the rest of the line, spaces and UTF-8 included
//   expect active NAME
//   expect hidden NAME               no active object of that name
//   expect text NAME "..."
//   expect field NAME Component.field VALUE    VALUE: the rest of the line, or quoted
//   expect log "..."
//   screenshot FILE                  a relative path without "..", ".png" added when missing
//
// The whole text is read before anything runs: every line that cannot be read is reported as
// "file:line: what is wrong: the line", and the scenario is refused. Component classes and
// their fields are checked against the registry here, names of objects only when the line runs.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/Scenario.h"

namespace pb {

struct ParsedScenario {
    Scenario scenario;
    std::vector<std::string> errors;  // one per bad line, in file order
    bool ok() const { return errors.empty(); }
};

ParsedScenario parseScenario(std::string_view text, std::string fileName);
// The file's text; an unreadable file is one error naming it.
ParsedScenario readScenarioFile(const std::filesystem::path& file);

}  // namespace pb
