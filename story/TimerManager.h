// TimerManager: the elapsed-time display of the memory pairs game. It counts while switched
// on by StartTimer and shows whole minutes and two-digit seconds ("0:07", "1:05", "10:00");
// until the first counted frame the label keeps the text its author gave it.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pb {
class TextLabel;
}

class TimerManager : public pb::Component {
public:
    pb::Ref<pb::TextLabel> m_TimerText;
    float m_TotalSeconds = 0;
    bool m_Count = false;

    void onFrame() override;

    void StartTimer();
    void StopTimer();
    // Back to 0 s; the label shows the old time until the next counted frame.
    void ResetTimer();
    void UpdateTimer(float totalSeconds);

    // The label text for a number of seconds.
    static std::string format(float seconds);

private:
    // The running sum: a float sum of frame times falls a whole frame behind within minutes.
    double total_ = 0;
};
