// The tween that fades a widget group's opacity, beside the engine's other tweens:
//
//   startTween(world(), groupAlpha(*page, 1, 1).after(1));
#pragma once

#include "platform/time/Tween.h"

namespace pb {

class WidgetGroup;

Tween groupAlpha(WidgetGroup& group, float to, float seconds);

}  // namespace pb
