#include "shell/ApplicationSet.h"

#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/ui/Display.h"

void ApplicationSet::onCreated() {
    if (auto* display = world().service<pb::Display>()) display->targetFrameRate = kFrameRate;
}

namespace {
const auto reg = pb::registerComponent<ApplicationSet>("ApplicationSet");
}
