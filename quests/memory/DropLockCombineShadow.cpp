/*
 * Runs a shadow slot together with the figure in DropCursor. Creation disables that figure and the
 * first run starts a delay that enables it. A matching drop moves the item onto the shadow, plays
 * the cheer, locks the figure and adds one to the win condition's count, while a miss just plays
 * the other sound. The locks take their delay and log lines from kind().
 */
#include "quests/memory/DropLockCombineShadow.h"

#include <utility>

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "quests/memory/DragNDropForConnectShadows.h"
#include "quests/memory/WinningConditionShadowPrime.h"

namespace {
DragNDropForConnectShadows* figureOf(const pb::Ref<pb::Object>& cursor) {
    return pb::componentOn<DragNDropForConnectShadows>(cursor.get());
}
}  // namespace

void ShadowLock::onCreated() {
    // This override replaces the base hook, so the base's own set-up has to be called explicitly.
    DropSlot::onCreated();
    if (auto* figure = figureOf(DropCursor)) figure->setEnabled(false);
}

void ShadowLock::onFirstRun() { startSequence("StartDragFunctionWithDelay"); }

pb::Sequence ShadowLock::StartDragFunctionWithDelay() {
    co_await pb::Wait{kind().dragDelay};
    if (auto* figure = figureOf(DropCursor)) figure->setEnabled(true);
}

void ShadowLock::note(Moment m) const {
    if (m != Moment::Entered) return;
    if (kind().logsInside) pb::log::info("Is inside if the slot");
    // A null rightLine keeps a match out of the log; otherLine is not tested, so each row needs
    // one.
    if (!isItMatchig)
        pb::log::info("{}", kind().otherLine);
    else if (kind().rightLine)
        pb::log::info("{}", kind().rightLine);
}

void ShadowLock::snapped(pb::Object& item) {
    // Onto the shadow exactly, whatever layers the two live in.
    item.setPosition(object().position());
    say(cheerVO);
    // The lock goes to the figure in DropCursor and not to item, so the scene has to set
    // DropCursor to the figure this slot matches.
    if (auto* figure = figureOf(DropCursor)) figure->lockInPlace();
    auto* win = pb::componentOn<WinningConditionShadowPrime>(winningCarrier.get());
    if (!win) return;
    // Raised before the check, so that the check can count this placement.
    win->correctlyAnswered += 1;
    win->CheckIfShadowsArePlacedCorrectly();
}

void ShadowLock::missed(pb::PointerEvent&) { say(wrongSFX); }

// Both sounds share one audio source, so the clip is set before each play; without a source the
// slot stays silent and the drop goes on.
void ShadowLock::say(const std::shared_ptr<pb::AudioClip>& clip) {
    pb::AudioSource* audio = interactionAudio.get();
    if (!audio) return;
    audio->setClip(clip);
    audio->play();
}

namespace {

// The index starts at 0 but the template number at 1: I = 0 registers DropLockCombineShadow<1>
// under the name in kShadowLocks[0]. The comma fold works through the table in order.
template <size_t... I>
int registerLocks(std::index_sequence<I...>) {
    (pb::registerComponent<DropLockCombineShadow<int(I) + 1>>(kShadowLocks[I].component)
         .field(kShadowLocks[I].flag, &ShadowLock::placedCorrectly)
         .field("isItMatchig", ShadowLock::kMatchField)
         .field("winningCarrier", &ShadowLock::winningCarrier)
         .field("DropCursor", &ShadowLock::DropCursor)
         .field("interactionAudio", &ShadowLock::interactionAudio)
         .field("cheerVO", &ShadowLock::cheerVO)
         .field("wrongSFX", &ShadowLock::wrongSFX)
         .sequence("StartDragFunctionWithDelay", &ShadowLock::StartDragFunctionWithDelay),
     ...);
    return 0;
}

const int reg = registerLocks(std::make_index_sequence<kShadowLocks.size()>());

}  // namespace
