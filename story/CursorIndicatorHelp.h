// CursorIndicatorHelp: the pointing hand that shows a child where to tap. It keeps still for
// 6 s after it first runs, then bobs to the anchored height `finalYPoint` and back three times.
#pragma once

#include "platform/core/Component.h"

class CursorIndicatorHelp : public pb::Component {
public:
    static constexpr float kDelay = 6;
    static constexpr float kLegSeconds = 0.5f;
    static constexpr int kRoundTrips = 3;

    float finalYPoint = 0;

    void onFirstRun() override;
};
