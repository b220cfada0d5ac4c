/*
 * Compares squared distances, sparing a square root; a single channel may differ by just under
 * 0.00001.
 */
#include "quests/common/ColourEquality.h"

namespace quest {

bool sameColour(const pb::Color& a, const pb::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < kSameColourLimit;
}

}  // namespace quest
