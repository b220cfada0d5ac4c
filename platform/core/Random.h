// Random: the one seeded generator of the program (--seed), so a run can be repeated.
//
// The mapping from the engine's 64-bit numbers to ranges is our own rather than the standard
// distributions, whose results differ between standard libraries: a seed gives the same
// draws with every compiler.
#pragma once

#include <cstdint>
#include <random>

namespace pb {

class Random {
public:
    explicit Random(uint64_t seed = 0) : engine_(seed) {}

    // A real number in [min, max], both ends included (either order of the bounds).
    float range(float min, float max);
    // A whole number in [min, maxExclusive); with reversed bounds, in (maxExclusive, min];
    // min when the two are equal.
    int range(int min, int maxExclusive);
    void reseed(uint64_t seed) { engine_.seed(seed); }

private:
    std::mt19937_64 engine_;
};

}  // namespace pb
