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
//   include FILE                     the lines of FILE (relative to this file) in place
//   repeat N { COMMAND; COMMAND }    N rounds (1 to 10000) of the commands, `;` between them
//   repeat N {                       the same for the lines up to a `}` on a line of its own;
//       ...                          blocks nest, includes go anywhere
//   }
//
// The whole text is read before anything runs, included files too: every line that cannot be
// read is reported as "file:line: what is wrong: the line" (the file it is written in), and the
// scenario is refused; an include that comes back to a file being read is refused as a cycle.
// Repeats and includes are unrolled here, each line keeping its file, its number and how it was
// reached. Component classes and their fields are checked against the registry here, names of
// objects only when the line runs. In a one-line repeat the text of `type` ends at a `;`.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/Scenario.h"

namespace pb {

struct ParsedScenario {
    Scenario scenario;
    // One per bad line, in file order, control bytes escaped; after ten, one line counts the rest.
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
};

ParsedScenario parseScenario(std::string_view text, std::string fileName);
// The file's text; an unreadable file is one error naming it.
ParsedScenario readScenarioFile(const std::filesystem::path& file);

}  // namespace pb
