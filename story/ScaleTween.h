// ScaleTween: the start button of a story. After the story controller has filled its lists
// (wired before it), a tap shows the page buttons, turns page 1 and shrinks the button away.
// The page's turning sound is decoded while the title card waits for the tap.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pb {
class AudioSource;
class Object;
}  // namespace pb

class ScaleTween : public pb::Component {
public:
    pb::Ref<pb::AudioSource> flipSFX;
    pb::Ref<pb::Object> tempObjToLeveragePageCount;
    pb::Ref<pb::Object> fwdButt;
    pb::Ref<pb::Object> bckButt;

    void OnButtonPressed();

protected:
    void onFirstRun() override;
};
