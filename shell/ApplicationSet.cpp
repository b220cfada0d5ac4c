#include "shell/ApplicationSet.h"

#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/ui/Display.h"

void ApplicationSet::onCreated() {
    auto* display = world().service<pb::Display>();
    if (!display) return;
    display->targetFrameRate = kFrameRate;
    // The splash used to ask for this; the book starts in the menu now, and a child reading
    // must never see the screen dim.
    display->keepAwake = true;
}

namespace {
const auto reg = pb::registerComponent<ApplicationSet>("ApplicationSet");
}
