// Demo components: the small game pieces of the demo scene (tests/data/demo), which shows
// that pictures, text, buttons and dragging work end to end in the program.
//
// DemoCounter counts the taps of a button wired to Increment and shows "prefix + count" on
// its label.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/TextLabel.h"

namespace pb {

class DemoCounter : public Component {
public:
    Ref<TextLabel> label;
    std::string prefix = "Taps: ";
    int count = 0;

    void Increment();
    void onCreated() override { show(); }

private:
    void show();
};

}  // namespace pb
