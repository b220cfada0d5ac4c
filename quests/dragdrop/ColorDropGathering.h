// ColorDropGathering: the paint pot of the colour mixing. A press on the pot takes a drop of
// paint out of it (a copy of colorInstanceDropRed under mySelf, faint and letting the pointer
// through, tagged "ColorDropRed"); the drop follows the finger while it drags and is gone when
// the drag ends. A target the drop is let go over (ColorDropReceiving) takes it first, since the
// drop on a widget comes before the drag's end.
//
// Two things differ from a plain reading of the pot: a press let go without a drag takes the
// drop back (otherwise every tap would leave a stray drop beside the pot, which the next target
// would take instead of the dragged one), and the drag's start fades the drop being dragged,
// never the template it was copied from, which every later drop shares.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/Template.h"
#include "platform/ui/PointerEvents.h"

namespace pb {
class Canvas;
class Object;
}  // namespace pb

class ColorDropGathering : public pb::Component,
                           public pb::PointerDownHandler,
                           public pb::PointerUpHandler,
                           public pb::BeginDragHandler,
                           public pb::DragHandler,
                           public pb::EndDragHandler {
public:
    static constexpr const char* kDropTag = "ColorDropRed";
    static constexpr float kDropOpacity = 0.3f;

    pb::Ref<pb::Canvas> canvasColorMix;
    std::shared_ptr<pb::Template> colorInstanceDropRed;
    pb::Ref<pb::Object> mySelf;
    pb::Ref<pb::Object> newInstanceColorRed;

    void onPointerDown(pb::PointerEvent& e) override;
    void onPointerUp(pb::PointerEvent& e) override;
    void onBeginDrag(pb::PointerEvent& e) override;
    void onDrag(pb::PointerEvent& e) override;
    void onEndDrag(pb::PointerEvent& e) override;

private:
    void letDropThrough();
    void dropGone();

    bool dragging_ = false;
};
