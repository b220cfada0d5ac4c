// A quest for the controller's tests: when it first runs it finds the story controller the way
// every quest does, and from `winAfter` seconds on it sets the win flag on every frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pb {
class Object;
}

class TestQuest : public pb::Component {
public:
    float winAfter = 1e9f;
    pb::Ref<pb::Object> winPRompt;

    void onFirstRun() override;
    void onFrame() override;

private:
    float elapsed_ = 0;
};
