// IndexOfAnObject1 ... IndexOfAnObject4: a chained press for a four-picture listening quest, one
// member per picture. A right press cheers, locks the picture and counts; members 1 to 3 then
// expect the pool index of the next member, read from the picture at 0-based position K + 1 of
// the quest's `objects` (one further on than the member's own place); member 4 ends the chain. A
// wrong press only plays the fail sound. Nothing here runs the win test, so no quest set holds
// a quest built from them.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pb {
class AudioSource;
class Object;
}  // namespace pb

class WinningConditionListening;

class IndexOfAnObjectLink : public pb::Component {
public:
    int objIndexNumber = 0;
    pb::Ref<pb::Object> WinningCarrier;
    pb::Ref<pb::AudioSource> objectAudioSource;
    std::shared_ptr<pb::AudioClip> cheerVO;
    std::shared_ptr<pb::AudioClip> failSFX;

    void CheckObjectIndex();

protected:
    // Sets the quest's expectation from the next member; nothing for the last one.
    virtual void expectNext(WinningConditionListening& quest) = 0;
};

template <int K>
class IndexOfAnObjectChained : public IndexOfAnObjectLink {
    static_assert(K >= 1 && K <= 4);

protected:
    void expectNext(WinningConditionListening& quest) override;
};

extern template class IndexOfAnObjectChained<1>;
extern template class IndexOfAnObjectChained<2>;
extern template class IndexOfAnObjectChained<3>;
extern template class IndexOfAnObjectChained<4>;

using IndexOfAnObject1 = IndexOfAnObjectChained<1>;
using IndexOfAnObject2 = IndexOfAnObjectChained<2>;
using IndexOfAnObject3 = IndexOfAnObjectChained<3>;
using IndexOfAnObject4 = IndexOfAnObjectChained<4>;
