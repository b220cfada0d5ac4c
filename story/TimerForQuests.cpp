#include "story/TimerForQuests.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/time/Clock.h"
#include "platform/ui/TextLabel.h"

std::string TimerForQuests::format(float seconds) {
    // A float summed over thousands of frames lands a hair below the whole second it means.
    constexpr double kSlack = 1e-3;
    const double whole = std::floor(std::max(0.0, static_cast<double>(seconds) + kSlack));
    const auto minutes = static_cast<long long>(whole / 60);
    const auto rest = static_cast<long long>(whole) - minutes * 60;
    return fmt::format("{:02}:{:02}", minutes, rest);
}

void TimerForQuests::onFrame() {
    timePast += pb::deltaTime(*this);
    auto* label = pb::componentOn<pb::TextLabel>(textModern.get());
    if (!label) return;
    label->text = format(timePast);
}

namespace {
const auto reg = pb::registerComponent<TimerForQuests>("TimerForQuests")
                     .field("textModern", &TimerForQuests::textModern)
                     .field("timePast", &TimerForQuests::timePast);
}
