/*
 * Runs the maze on two lists of blocks and one running count. CheckIfPathIsCorrect compares the
 * count with the required number, colours the path and starts the delayed win, while RetryMaze
 * puts count, cursor and blocks back for another attempt. The lists are filled in onCreated and
 * the controller is looked up in onFirstRun, so both must have run before a check or a retry can
 * do its full work.
 */
#include "quests/dragdrop/WinningConditionMaze.h"

#include <fmt/format.h>

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/time/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "quests/dragdrop/MazePathMechanic.h"
#include "quests/dragdrop/MazePathMechanicWrong.h"
#include "story/QuestSeam.h"

namespace {

// Turns the raw pointers of the search into refs, the form in which the fields keep them. A tag
// without matches gives an empty list, and the loops over it then do nothing.
std::vector<pb::Ref<pb::Object>> tagged(pb::World& world, const char* tag) {
    std::vector<pb::Ref<pb::Object>> out;
    for (pb::Object* o : world.findAllWithTag(tag)) out.emplace_back(o);
    return out;
}

}  // namespace

void WinningConditionMaze::onCreated() {
    wrongPathIndicators = tagged(world(), kWrongTag);
    pathBlocksIndicators = tagged(world(), kPathTag);
}

void WinningConditionMaze::onFirstRun() {
    winPRompt = quest::findStoryController(world());
    numberOfTries = 1;
    if (pb::TextLabel* label = debugNoTryes.get()) label->text = fmt::format("{}. pokušaj!", numberOfTries);
}

void WinningConditionMaze::CheckIfPathIsCorrect() {
    // The number alone decides, not which blocks were touched: with `recquiredBlocks` at 8, a
    // count of 7 returns here and 8 or more goes on.
    if (pathBlockCount < recquiredBlocks) {
        pb::log::info("PATH NOT CLEARED");
        return;
    }
    startSequence("WinPromtpWithDelay");
    // The whole tagged path is coloured, including blocks the cursor has not touched; a block
    // without an Image is skipped.
    for (const auto& block : pathBlocksIndicators)
        if (auto* image = pb::componentOn<pb::Image>(block.get())) image->color = pb::Color{0, 1, 0, 1};
}

pb::Sequence WinningConditionMaze::WinPromtpWithDelay() {
    co_await pb::Wait{kWinDelay};
    quest::reportWin(winPRompt.get());
}

void WinningConditionMaze::RetryMaze() {
    pathBlockCount = 0;
    // Requested ahead of the tween, because a cursor that moves with its collider on could touch
    // blocks and raise the count that was just cleared.
    startSequence("TempDisableCrusorBoxCollider");
    if (pb::Object* cursor = crusorObj.get())
        pb::startTween(world(),
                       pb::anchoredPosition(*cursor, crusorOriginPoint.xy(), kReturnTime).ease(pb::Ease::InOutQuart));
    for (const auto& block : wrongPathIndicators)
        if (auto* wrong = pb::componentOn<MazePathMechanicWrong>(block.get())) wrong->TurnOffVisibilityWrong();
    // Correct blocks need more than the fade: their colliders are switched on again, as a block
    // whose collider stayed off could not be touched in the next attempt.
    for (const auto& block : pathBlocksIndicators) {
        if (auto* right = pb::componentOn<MazePathMechanic>(block.get())) right->TurnOffVisibilityRight();
        if (auto* box = pb::componentOn<pb::BoxCollider2D>(block.get())) box->setEnabled(true);
    }
}

// Off while the cursor flies home, so it touches no block on the way.
pb::Sequence WinningConditionMaze::TempDisableCrusorBoxCollider() {
    if (auto* box = pb::componentOn<pb::BoxCollider2D>(crusorObj.get())) box->setEnabled(false);
    // The flight takes 0.5 s and the collider stays off for 0.6 s, which leaves 0.1 s of margin
    // after landing. Keep kColliderOff above kReturnTime when changing either.
    co_await pb::Wait{kColliderOff};
    // The collider is looked up afresh, so nothing relies on a pointer taken before the wait.
    if (auto* box = pb::componentOn<pb::BoxCollider2D>(crusorObj.get())) box->setEnabled(true);
}

namespace {
const auto reg = pb::registerComponent<WinningConditionMaze>("WinningConditionMaze")
                     .field("winPRompt", &WinningConditionMaze::winPRompt)
                     .field("recquiredBlocks", &WinningConditionMaze::recquiredBlocks)
                     .field("numberOfTries", &WinningConditionMaze::numberOfTries)
                     .field("pathBlockCount", &WinningConditionMaze::pathBlockCount)
                     .field("pathBlocksIndicators", &WinningConditionMaze::pathBlocksIndicators)
                     .field("wrongPathIndicators", &WinningConditionMaze::wrongPathIndicators)
                     .field("crusorObj", &WinningConditionMaze::crusorObj)
                     .field("crusorOriginPoint", &WinningConditionMaze::crusorOriginPoint)
                     .field("debugNoTryes", &WinningConditionMaze::debugNoTryes)
                     .handler("CheckIfPathIsCorrect", &WinningConditionMaze::CheckIfPathIsCorrect)
                     .handler("RetryMaze", &WinningConditionMaze::RetryMaze)
                     .sequence("WinPromtpWithDelay", &WinningConditionMaze::WinPromtpWithDelay)
                     .sequence("TempDisableCrusorBoxCollider", &WinningConditionMaze::TempDisableCrusorBoxCollider);
}
