/*
 * Keeps an object at the pointer by converting the screen position to a world position on every
 * frame. The camera is looked up by name once, on the first run, and that lookup replaces a camera
 * set through the registered field.
 */
#include "quests/dragdrop/MoveBrushWithMouse.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/input/EventSystem.h"
#include "platform/ui/Camera.h"

void MoveBrushWithMouse::onFirstRun() { cam = world().find("Main Camera"); }

void MoveBrushWithMouse::onFrame() {
    const auto* input = world().service<pb::EventSystem>();
    const auto* camera = pb::componentOn<pb::Camera>(cam.get());
    pb::Object* brush = movinBrush.get();
    pb::Object* basis = basisObj.get();
    // The brush stays where it is until input, camera, brush and basis are all present.
    if (!input || !camera || !brush || !basis) return;
    // The offset is added in screen space, before the conversion: a pointer at (200, 100) with
    // offset (10, -20) gives (210, 80). Its z is not used.
    const pb::Vec2 at = input->pointerPosition() + pb::Vec2{offset.x, offset.y};
    brush->setPosition(camera->screenToWorld(at, basis->position().z));
}

namespace {
const auto reg = pb::registerComponent<MoveBrushWithMouse>("MoveBrushWithMouse")
                     .field("movinBrush", &MoveBrushWithMouse::movinBrush)
                     .field("offset", &MoveBrushWithMouse::offset)
                     .field("basisObj", &MoveBrushWithMouse::basisObj)
                     .field("cam", &MoveBrushWithMouse::cam);
}  // namespace
