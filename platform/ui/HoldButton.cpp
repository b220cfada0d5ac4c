/*
 * Adds up frame time while the pointer is down and runs the wired handlers once holdSeconds is
 * reached. Press, release, disabling and completion all go through reset(), which clears the count
 * and the slider together.
 */
#include "platform/ui/HoldButton.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/time/Clock.h"
#include "platform/ui/Slider.h"
#include "platform/ui/WidgetGroup.h"

namespace pb {

namespace {
const auto reg = registerComponent<HoldButton>("HoldButton")
                     .field("holdSeconds", &HoldButton::holdSeconds)
                     .field("onHeld", &HoldButton::onHeld)
                     .field("progress", &HoldButton::progress);
}  // namespace

void HoldButton::onPointerDown(PointerEvent&) {
    if (!isActiveAndEnabled() || !interactableAt(object())) return;
    reset();
    holding_ = true;
}

void HoldButton::onPointerUp(PointerEvent&) { reset(); }

void HoldButton::onDisabled() { reset(); }

void HoldButton::onFrame() {
    if (!holding_) return;
    held_ += deltaTime(*this);
    // The lower bound avoids dividing by zero when holdSeconds is 0.
    if (progress) progress->setValue(std::min(held_ / std::max(holdSeconds, 1e-3f), 1.0f));
    if (held_ < holdSeconds) return;
    // Resetting first ends the hold, so one press runs the handlers once, and no member is touched
    // after them.
    reset();
    // The handlers may hide or destroy this button: run what was wired when the hold ended.
    const auto wired = onHeld;
    for (const auto& call : wired) call.invoke();
}

void HoldButton::reset() {
    holding_ = false;
    held_ = 0;
    if (progress) progress->setValue(0);
}

}  // namespace pb
