/*
 * Keeps a value inside a range whose ends may come in either order, and maps it to a fraction.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"

namespace pb {

namespace {
const auto reg = registerComponent<Slider>("Slider")
                     .field("minValue", &Slider::minValue)
                     .field("maxValue", &Slider::maxValue)
                     .field("value", &Slider::value);
}  // namespace

void Slider::setValue(float v) {
    // NaN compares false with both bounds, so std::clamp would let it through.
    if (std::isnan(v)) v = minValue;
    value = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

void Slider::setRange(float lo, float hi) {
    minValue = lo;
    maxValue = hi;
    setValue(value);
}

float Slider::normalizedValue() const {
    const float span = maxValue - minValue;
    if (span == 0) return 0;
    // With minValue 10 and maxValue 0, value 4 gives -6 / -10 = 0.6. `value` is public and may be
    // out of range here, hence the clamp.
    return std::clamp((value - minValue) / span, 0.0f, 1.0f);
}

}  // namespace pb
