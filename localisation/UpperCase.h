// Upper-casing of menu texts in any of the menu's languages ("¡Empieza la aventura!" becomes
// "¡EMPIEZA LA AVENTURA!", "Započni" becomes "ZAPOČNI"), through utf8proc's case tables.
#pragma once

#include <string>
#include <string_view>

// Each code point is mapped to its upper-case form on its own (utf8proc has no mappings that
// turn one letter into several, so ß becomes ẞ). Bytes that are not valid UTF-8 are kept as
// they are.
std::string upperCased(std::string_view utf8);
