// Image: a picture drawn in its widget rect, tinted by its colour. With preserveAspect the
// picture keeps its proportions and is centred in the rect, touching it on two sides.
#pragma once

#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/Picture.h"

namespace pb {

class Image : public Graphic {
public:
    std::shared_ptr<Picture> picture;
    bool preserveAspect = false;

    // The part of the local rect the picture covers (the whole rect unless the aspect is kept
    // and the picture's size is known).
    Rect drawRect() const;
};

}  // namespace pb
