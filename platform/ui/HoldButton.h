// HoldButton: runs its wired handlers once the pointer has been held down on it for
// `holdSeconds`, for actions a young child should not reach by tapping (leaving the book for
// the browser). Letting go early starts the count again from zero; a quick tap does nothing.
// An optional slider shows how far the hold has come.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/HandlerCall.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace pb {

class Slider;

class HoldButton : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    float holdSeconds = 3;
    std::vector<HandlerCall> onHeld;
    Ref<Slider> progress;

    void onPointerDown(PointerEvent& e) override;
    void onPointerUp(PointerEvent& e) override;
    void onFrame() override;
    void onDisabled() override;

    bool holding() const { return holding_; }

private:
    void reset();

    bool holding_ = false;
    float held_ = 0;
};

}  // namespace pb
