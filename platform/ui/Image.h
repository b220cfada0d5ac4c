// Image: a picture drawn in its widget rect, tinted by its colour. With preserveAspect the
// picture keeps its proportions and is centred in the rect, touching it on two sides. uvMin and
// uvMax choose the part of the picture shown (0 to 1 across, v running upward), so the pieces
// of a cut-up picture are images of one picture.
#pragma once

#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/Picture.h"

namespace pb {

class Image : public Graphic {
public:
    std::shared_ptr<Picture> picture;
    bool preserveAspect = false;
    Vec2 uvMin{0, 0};
    Vec2 uvMax{1, 1};

    // The part of the local rect the picture covers (the whole rect unless the aspect is kept
    // and the picture's size is known).
    Rect drawRect() const;
};

}  // namespace pb
