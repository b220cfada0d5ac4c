/*
 * Maps a progress value to an eased one through a table that pairs each curve with its name.
 * ease() and easeName() index the table by enum value, while easeByName() searches it by text.
 */
#include "platform/time/Easing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace pb {

namespace {
using Curve = float (*)(float);
constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas that meet at 1, with low points of 0.75, 0.9375 and 0.984375 between them. Each
// return shifts x to the centre of its arc before squaring: at x = 2 / d the third arc gives n *
// (0.25 / d)^2 + 0.9375 = 1.
float outBounce(float x) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (x < 1 / d) return n * x * x;
    if (x < 2 / d) return x -= 1.5f / d, n * x * x + 0.75f;
    if (x < 2.5f / d) return x -= 2.25f / d, n * x * x + 0.9375f;
    return x -= 2.625f / d, n * x * x + 0.984375f;
}

struct Entry {
    Ease ease;
    std::string_view name;
    Curve curve;
};

// Rows must stand in the order of the Ease enumerators, because lookups use the enum value as the
// index.
constexpr std::array<Entry, 10> kTable{{
    {Ease::Linear, "linear", [](float x) { return x; }},
    {Ease::InQuad, "inQuad", [](float x) { return x * x; }},
    {Ease::OutQuad, "outQuad", [](float x) { return 1 - (1 - x) * (1 - x); }},
    {Ease::InOutQuad, "inOutQuad",
     [](float x) { return x < 0.5f ? 2 * x * x : 1 - std::pow(-2 * x + 2, 2.0f) / 2; }},
    {Ease::InOutCubic, "inOutCubic",
     [](float x) { return x < 0.5f ? 4 * x * x * x : 1 - std::pow(-2 * x + 2, 3.0f) / 2; }},
    {Ease::InOutQuart, "inOutQuart",
     [](float x) { return x < 0.5f ? 8 * x * x * x * x : 1 - std::pow(-2 * x + 2, 4.0f) / 2; }},
    {Ease::InOutCirc, "inOutCirc",
     [](float x) {
         // Rounding could push the second root's argument just below zero, and the root would be
         // NaN; the max prevents that.
         return x < 0.5f ? (1 - std::sqrt(1 - 4 * x * x)) / 2
                         : (std::sqrt(std::max(0.0f, 1 - std::pow(-2 * x + 2, 2.0f))) + 1) / 2;
     }},
    {Ease::InOutElastic, "inOutElastic",
     [](float x) {
         constexpr float c = 2 * kPi / 4.5f;
         if (x <= 0) return 0.0f;
         if (x >= 1) return 1.0f;
         // The result leaves [0, 1] on the way: about -0.117 at x = 0.4 and 1.117 at x = 0.6. Both
         // halves meet at 0.5.
         return x < 0.5f ? -(std::pow(2.0f, 20 * x - 10) * std::sin((20 * x - 11.125f) * c)) / 2
                         : (std::pow(2.0f, -20 * x + 10) * std::sin((20 * x - 11.125f) * c)) / 2 + 1;
     }},
    {Ease::InOutBounce, "inOutBounce",
     [](float x) { return x < 0.5f ? (1 - outBounce(1 - 2 * x)) / 2 : (1 + outBounce(2 * x - 1)) / 2; }},
    {Ease::OutBounce, "outBounce", outBounce},
}};
}  // namespace

float ease(Ease e, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // End points are exact whatever the curve's arithmetic does near them.
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    return kTable[static_cast<size_t>(e)].curve(t);
}

std::optional<Ease> easeByName(std::string_view name) {
    for (const auto& en : kTable)
        if (en.name == name) return en.ease;
    return std::nullopt;
}

std::string_view easeName(Ease e) { return kTable[static_cast<size_t>(e)].name; }

}  // namespace pb
