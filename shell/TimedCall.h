// TimedCall: runs its wired handlers once, after its object has been active for `delay`
// seconds. Time counts only while the object is active, so hiding the object first (the intro's
// mask, when the child taps it away) means the calls never come.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/HandlerCall.h"

class TimedCall : public pb::Component {
public:
    float delay = 5;
    std::vector<pb::HandlerCall> calls;

    void onFrame() override;

private:
    float elapsed_ = 0;
    bool done_ = false;
};
