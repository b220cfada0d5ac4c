// DontCache: a button handler that switches off the sprite of its own object; the object stays.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/ui/Picture.h"

class DontCache : public pb::Component {
public:
    // Set by the scene author; the code does not read it.
    std::shared_ptr<pb::Picture> thisSprite;

    void DontDoThis();
};
