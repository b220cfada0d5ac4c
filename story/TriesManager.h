// TriesManager: the tries counter of the memory pairs game, shown as a plain number.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pb {
class TextLabel;
}

class TriesManager : public pb::Component {
public:
    pb::Ref<pb::TextLabel> m_TriesCountText;
    int m_TriesCount = 0;

    void UserTried();
    void Reset();
    void UpdateTriesUICounter();
};
