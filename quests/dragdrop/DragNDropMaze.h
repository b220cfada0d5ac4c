// DragNDropMaze: the cursor the child leads through the maze, on the drag idiom (DragItem.h).
// When it first runs, the hint beside it bobs up and down twice; the first press brings the
// cursor to the front of its layer and puts the hint away for good. Dragged, it goes half
// transparent and follows the finger; let go, it stays. It is not held to the corridors: the
// blocks it passes over (their trigger areas against its collider) are what count.
#pragma once

#include "platform/core/Ref.h"
#include "quests/common/DragItem.h"

namespace pb {
class Object;
}

class DragNDropMaze : public DragItem {
public:
    static constexpr float kDragOpacity = 0.5f;
    static constexpr float kHintTop = 100;
    static constexpr float kHintTime = 0.5f;
    static constexpr int kHintBobs = 2;

    pb::Ref<pb::Object> crusorIndicatorImage;

    void onFirstRun() override;

protected:
    void pressed() override;
    float dragOpacity() const override { return kDragOpacity; }
};
