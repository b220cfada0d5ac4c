/*
 * Turns numbers and colours from content into values, and numbers back into text. Both array forms
 * go through readNumbers, which checks the count before a caller picks elements by index; wrong
 * shapes end in a FieldError.
 */
#include "platform/core/FieldTraits.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace pb {

std::string showNumber(double v) {
    // Whole values print without an exponent, so 1000000 stays "1000000", while 0.25 takes the
    // general format. The finite and size checks keep the cast within int64_t; infinity would
    // otherwise pass the floor test.
    if (std::isfinite(v) && v == std::floor(v) && std::abs(v) < 1e15) return fmt::format("{}", static_cast<int64_t>(v));
    return fmt::format("{:g}", v);
}

std::string showNumbers(std::initializer_list<float> values) {
    std::string out = "(";
    for (float v : values) {
        if (out.size() > 1) out += ", ";
        out += showNumber(v);
    }
    return out + ")";
}

Numbers readNumbers(FieldInput& in, size_t minCount, size_t maxCount) {
    Numbers out;
    size_t found = 0;
    in.readArray([&](FieldInput& e) {
        const double d = e.readNumber();
        // Elements past the fourth are counted but not stored, so the array is never overrun and
        // the error can report the real count.
        if (found < Numbers::kMost) out.values[found] = d;
        ++found;
    });
    if (found < minCount || found > std::min(maxCount, Numbers::kMost))
        throw FieldError(fmt::format("expected {} to {} numbers, found {}", minCount, maxCount, found));
    out.count = found;
    return out;
}

Color parseColor(FieldInput& in) {
    // A colour is either "#rrggbb[aa]" or [r, g, b(, a)] with components in 0..1.
    if (in.isString()) {
        const std::string text = in.readString();
        // The test below runs before any call, so stoi sees only hex digits: "#ff0000" gives 255 /
        // 255 = 1 for red and an alpha of 1.
        auto hex = [&](size_t at) {
            return std::stoi(text.substr(at, 2), nullptr, 16) / 255.0f;
        };
        if ((text.size() == 7 || text.size() == 9) && text[0] == '#' &&
            text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos)
            return {hex(1), hex(3), hex(5), text.size() == 9 ? hex(7) : 1.0f};
        throw FieldError("expected a colour as \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
    }
    auto n = readNumbers(in, 3, 4);
    return {float(n[0]), float(n[1]), float(n[2]), n.size() > 3 ? float(n[3]) : 1.0f};
}

}  // namespace pb
