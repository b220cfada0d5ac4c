#include "shell/TrimWhiteSpace.h"

#include <utf8proc.h>

namespace {

bool isWhiteSpace(utf8proc_int32_t cp) {
    if ((cp >= 0x09 && cp <= 0x0D) || cp == 0x85) return true;
    const auto category = utf8proc_category(cp);
    return category == UTF8PROC_CATEGORY_ZS || category == UTF8PROC_CATEGORY_ZL || category == UTF8PROC_CATEGORY_ZP;
}

}  // namespace

std::string trimWhiteSpace(std::string_view text) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    const size_t size = text.size();
    size_t first = size;  // start of the first code point that is not space
    size_t end = 0;       // just past the last one
    for (size_t at = 0; at < size;) {
        utf8proc_int32_t cp = 0;
        const auto n = utf8proc_iterate(bytes + at, static_cast<utf8proc_ssize_t>(size - at), &cp);
        // A byte that starts no valid sequence is text on its own.
        const size_t step = n > 0 ? static_cast<size_t>(n) : 1;
        if (n <= 0 || !isWhiteSpace(cp)) {
            if (first == size) first = at;
            end = at + step;
        }
        at += step;
    }
    if (first == size) return {};
    return std::string(text.substr(first, end - first));
}
