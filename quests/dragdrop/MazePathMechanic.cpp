/*
 * Reports an entered block to the shared maze judge, which holds the count for all path blocks.
 * The judge is asked after a touch and also after a fade-out.
 */
#include "quests/dragdrop/MazePathMechanic.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "quests/dragdrop/WinningConditionMaze.h"

void MazePathMechanic::touched() {
    auto* maze = pb::componentOn<WinningConditionMaze>(WinningCarrier.get());
    if (!maze) return;
    // The count must rise before CheckIfPathIsCorrect, or the judge would miss the block just
    // touched.
    ++maze->pathBlockCount;
    pb::log::info("blockCount {}", maze->pathBlockCount);
    if (auto* box = object().get<pb::BoxCollider2D>()) box->setEnabled(false);
    maze->CheckIfPathIsCorrect();
    pb::log::info("CHECKING WIN COND");
}

void MazePathMechanic::TurnOffVisibilityRight() {
    // Only the opacity is reset here; the count and the trigger are left as they are.
    fadeTo(0);
    if (auto* maze = pb::componentOn<WinningConditionMaze>(WinningCarrier.get())) maze->CheckIfPathIsCorrect();
}

namespace {
const auto reg = pb::registerComponent<MazePathMechanic>("MazePathMechanic")
                     .field("WinningCarrier", &MazePathMechanic::WinningCarrier)
                     .handler("TurnOffVisibilityRight", &MazePathMechanic::TurnOffVisibilityRight);
}
