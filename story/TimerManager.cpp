#include "story/TimerManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/time/Clock.h"
#include "platform/ui/TextLabel.h"

std::string TimerManager::format(float seconds) {
    // Frame times land a hair below the whole second they add up to.
    constexpr double kSlack = 1e-3;
    const double whole = std::floor(std::max(0.0, static_cast<double>(seconds) + kSlack));
    const auto minutes = static_cast<long long>(whole / 60);
    const auto rest = static_cast<long long>(whole) - minutes * 60;
    return fmt::format("{}:{:02}", minutes, rest);
}

void TimerManager::onFrame() {
    if (!m_Count) return;
    // The seconds were set from outside (a reset, the scene): count on from there.
    if (static_cast<float>(total_) != m_TotalSeconds) total_ = m_TotalSeconds;
    total_ += pb::deltaTime(*this);
    m_TotalSeconds = static_cast<float>(total_);
    UpdateTimer(m_TotalSeconds);
}

void TimerManager::StartTimer() { m_Count = true; }
void TimerManager::StopTimer() { m_Count = false; }
void TimerManager::ResetTimer() { m_TotalSeconds = 0; }

void TimerManager::UpdateTimer(float totalSeconds) {
    if (!m_TimerText) return;
    // Called every frame; the label changes once a second, and is written only then.
    std::string now = format(totalSeconds);
    if (m_TimerText->text != now) m_TimerText->text = std::move(now);
}

namespace {
const auto reg = pb::registerComponent<TimerManager>("TimerManager")
                     .field("m_TimerText", &TimerManager::m_TimerText)
                     .field("m_TotalSeconds", &TimerManager::m_TotalSeconds)
                     .field("m_Count", &TimerManager::m_Count)
                     .handler("StartTimer", &TimerManager::StartTimer)
                     .handler("StopTimer", &TimerManager::StopTimer)
                     .handler("ResetTimer", &TimerManager::ResetTimer);
}
