// Button: runs its click list when tapped. The list wired in content runs first, in the
// wired order, then the listeners added by code. A button that is switched off (component
// disabled or `interactable` false) or sits under a non-interactable widget group ignores
// the pointer.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/HandlerCall.h"
#include "platform/ui/PointerEvents.h"

namespace pb {

class Button : public Component, public PointerClickHandler {
public:
    Button() = default;
    // A copy keeps the wiring; listeners belong to the code that added them, not to copies.
    Button(const Button& o) : Component(o), interactable(o.interactable), onClick(o.onClick) {}

    bool interactable = true;
    std::vector<HandlerCall> onClick;

    void addListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    // Removes the listeners added by code; the wired calls stay.
    void removeAllListeners() { listeners_.clear(); }

    // Whether a tap would do anything now.
    bool canClick() const;
    // Runs the click list if the button can be clicked; false when it ignored the click.
    bool click();

    void onPointerClick(PointerEvent& e) override;

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace pb
