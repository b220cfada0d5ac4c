// Music: keeps the background music's object alive across scene loads. The start scene is
// loaded again after every story, so a second copy meets the one that survived: it removes its
// own object at once, and the music plays on without a restart or a double. Put Music before
// the object's AudioSource, so that a copy going away never starts its clip.
#pragma once

#include "platform/core/Component.h"

class Music : public pb::Component {
public:
    void onCreated() override;
};
