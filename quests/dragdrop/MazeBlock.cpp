/*
 * Hides a block at the start and reveals it when the tagged cursor enters, then lets the derived
 * class decide what the touch means through touched().
 */
#include "quests/dragdrop/MazeBlock.h"

#include "platform/core/Object.h"
#include "platform/physics/Collider2D.h"
#include "platform/time/Tween.h"
#include "platform/ui/GroupFade.h"
#include "platform/ui/WidgetGroup.h"
#include "quests/dragdrop/WinningConditionMaze.h"

void MazeBlock::onFirstRun() {
    // Only the opacity changes; the object stays active, so its trigger can still be entered.
    if (auto* group = object().get<pb::WidgetGroup>()) group->alpha = 0;
}

void MazeBlock::onTriggerEnter(pb::Collider2D& other) {
    if (!other.object().compareTag(WinningConditionMaze::kCursorTag)) return;
    fadeTo(1);
    touched();
}

void MazeBlock::fadeTo(float to) {
    if (auto* group = object().get<pb::WidgetGroup>()) pb::startTween(world(), pb::groupAlpha(*group, to, kFadeTime));
}
