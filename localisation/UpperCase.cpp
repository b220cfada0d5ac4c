/*
 * Upper-cases UTF-8 text one code point at a time, decoding, mapping and re-encoding each, and
 * copying undecodable bytes through singly.
 */
#include "localisation/UpperCase.h"

#include <utf8proc.h>

std::string upperCased(std::string_view utf8) {
    std::string out;
    // Only a first guess at the size: ß takes two bytes but ẞ takes three, so the result can
    // outgrow it.
    out.reserve(utf8.size());
    const auto* at = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
    auto left = static_cast<utf8proc_ssize_t>(utf8.size());
    while (left > 0) {
        utf8proc_int32_t cp = 0;
        const utf8proc_ssize_t used = utf8proc_iterate(at, left, &cp);
        if (used <= 0) {
            out.push_back(static_cast<char>(*at));
            ++at;
            --left;
            continue;
        }
        utf8proc_uint8_t encoded[4];
        const utf8proc_ssize_t n = utf8proc_encode_char(utf8proc_toupper(cp), encoded);
        out.append(reinterpret_cast<const char*>(encoded), static_cast<size_t>(n));
        at += used;
        left -= used;
    }
    return out;
}
