// PageBaseTransition: a bare page counter for scenes that turn pages with the page-curl
// widget. Its buttons count up and down; the count goes to the log every frame.
#pragma once

#include "platform/core/Component.h"

class PageBaseTransition : public pb::Component {
public:
    int sceneCount = 1;
    int transitionMagnitude = 192;  // kept for scenes that set it; nothing reads it

    void onFrame() override;

    void TransitionLeft();
    void TransitionRight();
};
