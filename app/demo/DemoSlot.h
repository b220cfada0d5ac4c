// DemoSlot: a place a DemoDraggable can be dropped on. It snaps the dropped item onto its own
// centre, marks it placed, shows `message` on its label and logs "<item> snapped onto <slot>".
// Anything else dropped on it is ignored.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/TextLabel.h"

namespace pb {

class DemoSlot : public Component, public DropHandler {
public:
    Ref<TextLabel> label;
    std::string message = "Well done!";

    void onDrop(PointerEvent& e) override;
};

}  // namespace pb
