// Whether a person could tap an object at a screen point: the question a scenario asks before
// each tap, drag and typing, so that a line cannot pass by pressing what nobody could press.
// The answer uses the engine's own hit tests (the event system's raycast for widgets, the
// physics query for colliders), so it agrees with what the press will reach.
//
// Refused, in this order:
//   off screen                 the point lies outside the screen's viewport
//   hidden                     the object or an ancestor is not active
//   fully transparent          a widget group on it or above it has opacity 0 (they multiply)
//   lets the pointer through   a widget group on it or above it does not block raycasts
//   covered by "X"             the topmost target there is neither the object, nor inside it,
//                              nor beneath it (a parent draws under its children)
// A point where nothing at all takes the pointer is tappable: the tap lands, nothing answers.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace pb {

class Engine;
class Object;

// Nothing when a person could tap `target` at `screenPoint` (pixels, origin lower-left);
// otherwise why not, as a phrase for a message ("covered by \"QuestBackdrop\"").
std::optional<std::string> whyNotTappable(Engine& engine, const Object& target, Vec2 screenPoint);

}  // namespace pb
