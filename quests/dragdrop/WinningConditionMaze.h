// WinningConditionMaze: the judge of the maze. Every correct path block the cursor touches adds
// one to `pathBlockCount` and asks CheckIfPathIsCorrect; from `recquiredBlocks` on, the whole
// path turns green and 3 s later the win goes to the story controller. Wrong blocks never count.
// RetryMaze (the retry button) clears the count, sends the cursor home with its collider off
// for a moment, so it lights nothing on the way, and fades every block out; a win already on
// its way is not called back. The blocks are gathered by tag when the copy is created, so they
// must be there and active by then.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/time/Sequence.h"

namespace pb {
class Object;
class TextLabel;
}  // namespace pb

class WinningConditionMaze : public pb::Component {
public:
    static constexpr const char* kCursorTag = "MazeCrusor";
    static constexpr const char* kPathTag = "MazeCorrectPathInd";
    static constexpr const char* kWrongTag = "MazeWrongPathInd";
    static constexpr float kWinDelay = 3;
    static constexpr float kColliderOff = 0.6f;
    static constexpr float kReturnTime = 0.5f;

    pb::Ref<pb::Object> winPRompt;
    int recquiredBlocks = 0;
    int numberOfTries = 0;
    int pathBlockCount = 0;
    std::vector<pb::Ref<pb::Object>> pathBlocksIndicators;
    std::vector<pb::Ref<pb::Object>> wrongPathIndicators;
    pb::Ref<pb::Object> crusorObj;
    pb::Vec3 crusorOriginPoint;
    pb::Ref<pb::TextLabel> debugNoTryes;

    void onCreated() override;
    void onFirstRun() override;

    void CheckIfPathIsCorrect();
    void RetryMaze();

    pb::Sequence WinPromtpWithDelay();
    pb::Sequence TempDisableCrusorBoxCollider();
};
