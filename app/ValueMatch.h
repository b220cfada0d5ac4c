// How a scenario compares an expected field value with the one the registry shows: as text,
// except that numbers match within 1e-4 (relative above 1), and the amount of white space
// between parts does not count. So "2" matches 2.00001, "(0.5, 1)" matches "(0.50001,1)",
// "true" matches only true, and "Taps: 2" does not match "Taps: 3".
#pragma once

#include <string_view>

namespace pb {

constexpr double kValueTolerance = 1e-4;

bool sameShownValue(std::string_view expected, std::string_view shown);

}  // namespace pb
