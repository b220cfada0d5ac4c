/*
 * Moves colour between objects by copying image tints, and judges a picture by comparing them.
 * Colour goes from swatch to brush to part through one helper. Nothing is stored between calls:
 * the tints themselves are the state that the check reads.
 */
#include "quests/dragdrop/ColouringBoard.h"

#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/ui/Image.h"
#include "quests/common/ColourEquality.h"
#include "story/QuestSeam.h"

namespace colouring {

namespace {
pb::Image* imageOf(pb::Object* o) { return pb::componentOn<pb::Image>(o); }

void copyTint(pb::Object* from, pb::Object* to) {
    pb::Image* source = imageOf(from);
    pb::Image* target = imageOf(to);
    if (source && target) target->color = source->color;
}
}  // namespace

void loadBrush(pb::Object* brush, pb::Object* swatch) { copyTint(swatch, brush); }

void paintPart(pb::Object& part, pb::Object* brush) { copyTint(brush, &part); }

bool allColoured(std::span<pb::Object* const> parts, std::span<pb::Object* const> swatches) {
    // Pairing is by index, so 5 parts against 6 swatches fail before any image is read. Two empty
    // lists count as a match.
    if (parts.size() != swatches.size()) return false;
    for (size_t k = 0; k < parts.size(); ++k) {
        const pb::Image* part = imageOf(parts[k]);
        const pb::Image* swatch = imageOf(swatches[k]);
        if (!part || !swatch || !quest::sameColour(part->color, swatch->color)) return false;
    }
    return true;
}

bool checkParts(std::span<pb::Object* const> parts, std::span<pb::Object* const> swatches, pb::Object* winPRompt,
                const std::function<void(bool)>& shown) {
    pb::log::info("checking!!!!!!!!");
    const bool won = allColoured(parts, swatches);
    if (won) {
        for (pb::Object* part : parts)
            if (auto* collider = pb::componentOn<pb::PolygonCollider2D>(part)) collider->setEnabled(false);
    }
    // An empty std::function throws when called, hence the test. The callback hears both outcomes,
    // and on a win it runs after the colliders are off.
    if (shown) shown(won);
    if (!won) {
        pb::log::info("not all parts are colored yet");
        return false;
    }
    quest::reportWin(winPRompt);
    pb::log::info("it supose to happen to win");
    return true;
}

}  // namespace colouring
