// Slider: a value between minValue and maxValue, drawn as a filled bar. Code sets it (a
// progress bar); setValue and setRange keep it inside the range, and a value authored out
// of range is brought inside when the slider is created.
#pragma once

#include "platform/core/Component.h"

namespace pb {

class Slider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;

    void setValue(float v);
    void setRange(float lo, float hi);
    // 0 at minValue, 1 at maxValue (0 for an empty range).
    float normalizedValue() const;

    void onCreated() override { setValue(value); }
};

}  // namespace pb
