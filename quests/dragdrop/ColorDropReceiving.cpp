/*
 * Exchanges a paint drop for a new tint on a reference image. The drop is looked up by tag at the
 * moment of release, so the reference stored on the first run is replaced before it is used.
 */
#include "quests/dragdrop/ColorDropReceiving.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "quests/dragdrop/ColorDropGathering.h"

void ColorDropReceiving::onFirstRun() { colorDrop = world().findWithTag(ColorDropGathering::kDropTag); }

void ColorDropReceiving::onDrop(pb::PointerEvent&) {
    pb::log::info("Dropped");
    colorDrop = world().findWithTag(ColorDropGathering::kDropTag);
    pb::Object* drop = colorDrop.get();
    // With no tagged drop in the world, the image keeps its colour.
    if (!drop) return;
    world().destroy(drop);
    if (auto* image = pb::componentOn<pb::Image>(referenceColor.get())) image->color = kViolet;
}

namespace {
const auto reg = pb::registerComponent<ColorDropReceiving>("ColorDropReceiving")
                     .field("colorDrop", &ColorDropReceiving::colorDrop)
                     .field("referenceColor", &ColorDropReceiving::referenceColor);
}  // namespace
