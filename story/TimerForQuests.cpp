#include "story/TimerForQuests.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/time/Clock.h"
#include "platform/ui/TextLabel.h"

std::string TimerForQuests::format(float seconds) {
    const double whole = std::floor(std::max(0.0f, seconds));
    const auto minutes = static_cast<long long>(whole / 60);
    const auto rest = static_cast<long long>(whole) - minutes * 60;
    return fmt::format("{:02}:{:02}", minutes, rest);
}

void TimerForQuests::onFrame() {
    // A float summed frame by frame falls behind by seconds within minutes: the sum is kept in
    // a double, and starts again from whatever value the controller wrote.
    if (timePast != shown_) total_ = timePast;
    total_ += pb::deltaTime(*this);
    timePast = shown_ = static_cast<float>(total_);
    auto* label = pb::componentOn<pb::TextLabel>(textModern.get());
    if (!label) return;
    label->text = format(timePast);
}

namespace {
const auto reg = pb::registerComponent<TimerForQuests>("TimerForQuests")
                     .field("textModern", &TimerForQuests::textModern)
                     .field("timePast", &TimerForQuests::timePast);
}
