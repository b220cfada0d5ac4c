// ColourEquality: when two colours count as the same for the quests that compare tints (the
// colouring pictures, the colour mixing). Red, green, blue and alpha are taken as a vector of
// reals in 0 to 1; two colours are the same when the squared distance between them is below
// kSameColourLimit, so a tint copied from one image to another always matches its source.
#pragma once

#include "platform/core/Math.h"

namespace quest {

inline constexpr float kSameColourLimit = 1e-10f;

bool sameColour(const pb::Color& a, const pb::Color& b);

}  // namespace quest
