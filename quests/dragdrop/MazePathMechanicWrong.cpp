/*
 * Makes the dead-end block and its fade-out handler available by name; entering is handled in
 * MazeBlock.
 */
#include "quests/dragdrop/MazePathMechanicWrong.h"

#include "platform/core/Registry.h"

namespace {
const auto reg = pb::registerComponent<MazePathMechanicWrong>("MazePathMechanicWrong")
                     .handler("TurnOffVisibilityWrong", &MazePathMechanicWrong::TurnOffVisibilityWrong);
}
