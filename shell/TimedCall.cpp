#include "shell/TimedCall.h"

#include "platform/core/Registry.h"
#include "platform/time/Clock.h"

void TimedCall::onFrame() {
    if (done_) return;
    elapsed_ += pb::deltaTime(*this);
    if (elapsed_ < delay) return;
    done_ = true;
    // The handlers may destroy this object: work on a copy.
    const auto wired = calls;
    for (const auto& call : wired) call.invoke();
}

namespace {
const auto reg =
    pb::registerComponent<TimedCall>("TimedCall").field("delay", &TimedCall::delay).field("calls", &TimedCall::calls);
}
