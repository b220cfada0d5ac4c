/*
 * Turns a pointer click or a direct click() call into one run of the wired calls and then the
 * listeners, provided canClick() holds.
 */
#include "platform/ui/Button.h"

#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/ui/WidgetGroup.h"

namespace pb {

namespace {
const auto reg = registerComponent<Button>("Button")
                     .field("interactable", &Button::interactable)
                     .field("onClick", &Button::onClick);
}  // namespace

bool Button::canClick() const { return interactable && isActiveAndEnabled() && interactableAt(object()); }

bool Button::click() {
    if (!canClick()) return false;
    // Handlers may rewire or destroy the button: run what was wired when the tap came.
    const auto wired = onClick;
    const auto listeners = listeners_;
    // A call without a receiver is logged and passed over; the rest still run and the click still
    // counts as handled.
    for (const auto& call : wired)
        if (!call.invoke())
            log::info("button {}: handler {}.{} has no receiver, skipped", object().name(), call.component,
                      call.handler);
    for (const auto& fn : listeners) fn();
    return true;
}

void Button::onPointerClick(PointerEvent&) { click(); }

}  // namespace pb
