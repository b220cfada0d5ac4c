/*
 * Decides whether an address may go to the browser, and offers an opener that launches nothing and
 * only keeps lists. The check narrows the text step by step: scheme, then everything up to the
 * first slash, question mark or hash, then what follows the user part, then host and port. The
 * recording opener files the address under opened or refused by that result.
 */
#include "platform/core/UrlOpener.h"

#include <algorithm>
#include <cctype>

namespace pb {

namespace {

// Only s is lowered, so prefix must be given in lower case.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

bool allDigits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool isWebAddress(std::string_view url) {
    if (std::any_of(url.begin(), url.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u <= 0x20 || u == 0x7f;
        }))
        return false;
    size_t rest;
    if (startsWithNoCase(url, "http://"))
        rest = 7;
    else if (startsWithNoCase(url, "https://"))
        rest = 8;
    else
        return false;
    std::string_view authority = url.substr(rest);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // The last @ ends the user part, so a@b:80 is judged by host b and port 80.
    if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority, port;
    if (authority.starts_with('[')) {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) return false;
        host = authority.substr(0, close + 1);
        port = authority.substr(close + 1);
        if (!port.empty() && !port.starts_with(':')) return false;
        // Brackets with nothing between them count as no host.
        host = host.size() > 2 ? host : std::string_view{};
    } else if (size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon);
    }
    if (!port.empty()) port.remove_prefix(1);
    // allDigits() is true for empty text, so a host passes with no port or with a bare colon.
    return !host.empty() && allDigits(port);
}

bool RecordingUrlOpener::open(std::string_view url) {
    if (!isWebAddress(url)) {
        refused_.emplace_back(url);
        return false;
    }
    opened_.emplace_back(url);
    return true;
}

}  // namespace pb
