// TimerForQuests: the count-up clock shown while a quest is open. It counts only while the
// component is switched on (the story controller switches it), and writes minutes and seconds
// as "MM:SS" ("00:59", "01:05", "100:00") into the label on `textModern`.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pb {
class Object;
}

class TimerForQuests : public pb::Component {
public:
    pb::Ref<pb::Object> textModern;
    float timePast = 0;

    void onFrame() override;

    // The label text for a number of seconds.
    static std::string format(float seconds);

private:
    double total_ = 0;
    float shown_ = 0;
};
