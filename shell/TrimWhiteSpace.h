// Trimming of typed text (the child's name): white space is Unicode's space separators and
// line and paragraph separators (Zs, Zl, Zp) plus the controls U+0009-U+000D and U+0085, so a
// no-break or ideographic space typed before a name goes as well. Invalid UTF-8 is kept as it
// is: it counts as text, never as space.
#pragma once

#include <string>
#include <string_view>

std::string trimWhiteSpace(std::string_view text);
