// Easing curves as a table of pure functions of t in [0, 1]; every curve maps 0 to 0 and 1 to 1.
#pragma once

#include <optional>
#include <string_view>

namespace pb {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InOutCubic,
    InOutQuart,
    InOutCirc,
    InOutElastic,
    InOutBounce,
    OutBounce,
};

float ease(Ease e, float t);
// Content names: "linear", "inOutQuart", ...
std::optional<Ease> easeByName(std::string_view name);
std::string_view easeName(Ease e);

}  // namespace pb
