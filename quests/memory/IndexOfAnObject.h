// IndexOfAnObject: the press of one picture of the listening quest (WinningConditionListening.h).
// The picture at 0-based position p of the quest's `objects` has its button wired to the handler
// of position p + 1 (CheckObjectIndex, CheckObjectIndex2 ... CheckObjectIndex15). A right press
// (this picture's pool index is the expected one) cheers, locks the picture, frames it, counts,
// asks for the win and expects the picture whose sound came next; a wrong one plays the fail
// sound and wobbles the wired picture, and nothing changes.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pb {
class AudioSource;
class Object;
}  // namespace pb

class IndexOfAnObject : public pb::Component {
public:
    static constexpr int kPositions = 15;
    static constexpr float kShrink = 0.5f;
    static constexpr float kSpringBack = 1;

    int objIndexNumber = 0;
    pb::Ref<pb::Object> WinningCarrier;
    pb::Ref<pb::Object> CorrectFrame;
    pb::Ref<pb::AudioSource> objectAudioSource;
    std::shared_ptr<pb::AudioClip> cheerVO;
    std::shared_ptr<pb::AudioClip> failSFX;
    float wrongScaleValue = 0.8f;

    void onFirstRun() override;

    void CheckObjectIndex() { press(1); }
    void CheckObjectIndex2() { press(2); }
    void CheckObjectIndex3() { press(3); }
    void CheckObjectIndex4() { press(4); }
    void CheckObjectIndex5() { press(5); }
    void CheckObjectIndex6() { press(6); }
    void CheckObjectIndex7() { press(7); }
    void CheckObjectIndex8() { press(8); }
    void CheckObjectIndex9() { press(9); }
    void CheckObjectIndex10() { press(10); }
    void CheckObjectIndex11() { press(11); }
    void CheckObjectIndex12() { press(12); }
    void CheckObjectIndex13() { press(13); }
    void CheckObjectIndex14() { press(14); }
    void CheckObjectIndex15() { press(15); }

private:
    // The handler of position k (1 to 15).
    void press(int k);
};
