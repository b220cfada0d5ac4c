/*
 * Keeps a count of tries and writes it to the label straight after each change, so no per-frame
 * work is needed. The label keeps its earlier text until one of the handlers is first called.
 */
#include "story/TriesManager.h"

#include <string>

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/ui/TextLabel.h"

void TriesManager::UserTried() {
    ++m_TriesCount;
    UpdateTriesUICounter();
}

void TriesManager::Reset() {
    m_TriesCount = 0;
    UpdateTriesUICounter();
}

void TriesManager::UpdateTriesUICounter() {
    // Without a label the count still goes on; it is just not shown.
    if (!m_TriesCountText) return;
    m_TriesCountText->text = std::to_string(m_TriesCount);
}

namespace {
const auto reg = pb::registerComponent<TriesManager>("TriesManager")
                     .field("m_TriesCountText", &TriesManager::m_TriesCountText)
                     .field("m_TriesCount", &TriesManager::m_TriesCount)
                     .handler("UserTried", &TriesManager::UserTried)
                     .handler("Reset", &TriesManager::Reset)
                     .handler("UpdateTriesUICounter", &TriesManager::UpdateTriesUICounter);
}
