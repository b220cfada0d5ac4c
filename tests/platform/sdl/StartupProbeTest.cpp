// When a process started, as --stats reads it: the kernel's record and the finer moment a
// starting process notes.
#include <gtest/gtest.h>

#include "platform/sdl/StartupProbe.h"

namespace pb {
namespace {

TEST(StartupProbe, ReadsTheStartTimeFieldOfAStatLine) {
    const std::string tail = " S 1 2 3 0 -1 4194560 100 0 0 0 5 6 0 0 20 0 1 0 987654 1000 50";
    struct Case {
        std::string line;
        std::optional<unsigned long long> ticks;
    };
    const Case cases[] = {
        {"4242 (picturebook)" + tail, 987654},
        // The command name may hold spaces and parentheses.
        {"4242 (my (odd) prog)" + tail, 987654},
        {"4242 (a) b)" + tail, 987654},
        {"4242 (picturebook) S 1 2 3", std::nullopt},
        {"4242 picturebook" + tail, std::nullopt},
        {"4242 (picturebook) S 1 2 3 0 -1 4194560 100 0 0 0 5 6 0 0 20 0 1 0 98x654 1000", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(statStartTicks(c.line), c.ticks) << c.line;
}

TEST(StartupProbe, TakesTheNotedMomentOnlyWhenTheKernelAgrees) {
    const double tick = 0.01, kernel = 5000.00;
    struct Case {
        std::optional<double> noted;
        double taken;
    };
    const Case cases[] = {
        {std::nullopt, kernel},
        {5000.0042, 5000.0042},  // within the tick the kernel rounded down
        {4999.9995, 4999.9995},  // noted just before a tick began
        {5000.05, kernel},       // inherited from an earlier process
        {4990.0, kernel},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(pickStart(kernel, c.noted, tick), c.taken);
}

TEST(StartupProbe, ThisProcessStartedOnTheBootClock) {
    const double start = processStartSeconds();
    EXPECT_GT(start, 0);
    EXPECT_LE(start, bootSeconds());
}

}  // namespace
}  // namespace pb
