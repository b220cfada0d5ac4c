/*
 * Runs pairs of strings through sameShownValue: standalone numbers may differ slightly, even
 * inside a tuple, while other text must match apart from spacing.
 */
#include <gtest/gtest.h>

#include "app/ValueMatch.h"

namespace pb {
namespace {

// The rows bracket the tolerance: at 100000 a difference of 5 passes and 20 fails. It is not
// purely relative, since 0.00009 passes at 0.5 although 0.0003 fails at 2, a smaller share.
TEST(ValueMatch, NumbersWithinToleranceTextExactly) {
    const struct {
        const char* expected;
        const char* shown;
        bool same;
    } cases[] = {
        {"2", "2", true},
        {"2", "2.00005", true},
        {"2", "2.0003", false},
        {"-0.5", "-0.50009", true},
        {"100000", "100005", true},  // relative above 1
        {"100000", "100020", false},
        {"(0.5, 1)", "(0.50001,1)", true},
        {"(0.5, 1)", "(0.5, 1, 0)", false},
        {"[a, b]", "[a, b]", true},
        {"true", "true", true},
        {"true", "false", false},
        {"Taps: 2", "Taps: 2", true},
        {"Taps: 2", "Taps:  2", true},
        {"Taps: 2", "Taps: 3", false},
        {"v2", "v2.00001", false},  // a number glued to a word is text
        {"3px", "3.00001px", false},
        {"", "", true},
        {"", "0", false},
        {"null", "null", true},
        {"1e3", "1000", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sameShownValue(c.expected, c.shown), c.same) << '"' << c.expected << "\" vs \"" << c.shown << '"';
}

}  // namespace
}  // namespace pb
