/*
 * Judges presses for pictures whose order is fixed by type: link K hands the expectation to link K
 * + 1. CheckObjectIndex does the shared work of sound, lock and count, then leaves the next step
 * to expectNext. Unlike IndexOfAnObject, it does not ask the quest for the win.
 */
#include "quests/memory/IndexOfAnObjectChain.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"
#include "quests/memory/WinningConditionListening.h"

void IndexOfAnObjectLink::CheckObjectIndex() {
    auto* quest = pb::componentOn<WinningConditionListening>(WinningCarrier.get());
    if (!quest) return;
    const bool right = objIndexNumber == quest->guessingIndex;
    if (pb::AudioSource* source = objectAudioSource.get()) {
        source->setClip(right ? cheerVO : failSFX);
        source->play();
    }
    // A wrong press ends after its sound; count, button and expectation stay as they were.
    if (!right) return;
    if (auto* button = object().get<pb::Button>()) button->interactable = false;
    ++quest->correctlyAnwsered;
    expectNext(*quest);
}

template <int K>
void IndexOfAnObjectChained<K>::expectNext(WinningConditionListening& quest) {
    // Link 4 ends the chain. The compile-time test also keeps the compiler from asking for a link
    // 5.
    if constexpr (K < 4) {
        // Link K belongs at objects[K], so link 1 looks at objects[2] and link 3 at objects[4].
        const size_t at = size_t(K) + 1;
        if (at >= quest.objects.size()) return;
        if (auto* next = pb::componentOn<IndexOfAnObjectChained<K + 1>>(quest.objects[at].get()))
            quest.guessingIndex = next->objIndexNumber;
    }
}

// expectNext is defined in this source file, so each link has to be instantiated here for others
// to link against it.
template class IndexOfAnObjectChained<1>;
template class IndexOfAnObjectChained<2>;
template class IndexOfAnObjectChained<3>;
template class IndexOfAnObjectChained<4>;

namespace {
template <class T>
int registerLink(const char* name) {
    pb::registerComponent<T>(name)
        .field("objIndexNumber", &IndexOfAnObjectLink::objIndexNumber)
        .field("WinningCarrier", &IndexOfAnObjectLink::WinningCarrier)
        .field("objectAudioSource", &IndexOfAnObjectLink::objectAudioSource)
        .field("cheerVO", &IndexOfAnObjectLink::cheerVO)
        .field("failSFX", &IndexOfAnObjectLink::failSFX)
        .handler("CheckObjectIndex", &IndexOfAnObjectLink::CheckObjectIndex);
    return 0;
}

// Each call returns 0; the sum merely runs all four registrations from one initializer.
const int reg = registerLink<IndexOfAnObject1>("IndexOfAnObject1") +
                registerLink<IndexOfAnObject2>("IndexOfAnObject2") +
                registerLink<IndexOfAnObject3>("IndexOfAnObject3") + registerLink<IndexOfAnObject4>("IndexOfAnObject4");
}  // namespace
