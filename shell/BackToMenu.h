// BackToMenu: the way home from a scene that has no menu of its own (the stories that are not
// ready yet): its handler opens the start scene, build index 0.
#pragma once

#include "platform/core/Component.h"

class BackToMenu : public pb::Component {
public:
    static constexpr int kStartScene = 0;

    void Back();
};
