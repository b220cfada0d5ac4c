/*
 * Cuts both strings into number and text parts, then compares them pair by pair. The part counts
 * and kinds must agree before any value is compared, and numbers go through close() while text
 * must be equal.
 */
#include "app/ValueMatch.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace pb {

namespace {

struct Part {
    bool isNumber;
    double number;
    std::string text;
};

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A number starts here when a digit follows an optional sign or point, and the number is not
// the tail of a word ("v2" is text).
bool numberStarts(std::string_view s, size_t i) {
    // A sign right after a word character starts no number, but the digit after it does: "1-2"
    // splits into 1, "-" and 2.
    if (i > 0 && isWordChar(s[i - 1])) return false;
    size_t j = i;
    if (j < s.size() && (s[j] == '-' || s[j] == '+')) ++j;
    if (j < s.size() && s[j] == '.') ++j;
    return j < s.size() && isDigit(s[j]);
}

std::vector<Part> split(std::string_view s) {
    std::vector<Part> parts;
    size_t i = 0;
    while (i < s.size()) {
        if (isSpace(s[i])) {
            ++i;
            continue;
        }
        if (numberStarts(s, i)) {
            // strtod needs a terminated string, which a string_view does not promise, hence the
            // copy.
            const std::string rest(s.substr(i));
            char* end = nullptr;
            const double v = std::strtod(rest.c_str(), &end);
            const size_t used = static_cast<size_t>(end - rest.c_str());
            // A number glued to letters ("3px", "1e") is text.
            if (used > 0 && (i + used == s.size() || !std::isalpha(static_cast<unsigned char>(s[i + used])))) {
                parts.push_back({true, v, {}});
                i += used;
                continue;
            }
        }
        // Starting at i + 1 takes at least one character, so the loop moves on even when a number
        // was rejected. "(0.5, 1)" becomes "(", 0.5, ",", 1, ")".
        size_t j = i + 1;
        while (j < s.size() && !isSpace(s[j]) && !numberStarts(s, j)) ++j;
        parts.push_back({false, 0, std::string(s.substr(i, j - i))});
        i = j;
    }
    return parts;
}

bool close(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    // Settles equal infinities, whose difference would be NaN and fail the test below.
    if (a == b) return true;
    // The allowance grows with the larger value: near 1000 it is about 0.1, so 1000.05 matches
    // 1000, while below 1 it stays at 0.0001.
    return std::abs(a - b) <= kValueTolerance * std::max({1.0, std::abs(a), std::abs(b)});
}

}  // namespace

bool sameShownValue(std::string_view expected, std::string_view shown) {
    const auto a = split(expected);
    const auto b = split(shown);
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].isNumber != b[i].isNumber) return false;
        if (a[i].isNumber ? !close(a[i].number, b[i].number) : a[i].text != b[i].text) return false;
    }
    return true;
}

}  // namespace pb
