/*
 * Judges a press by comparing this picture's objIndexNumber with the guessingIndex held by the
 * quest on WinningCarrier, which all its pictures share. Every CheckObjectIndex handler ends in
 * press, and its number only says where in the quest's `objects` to find the picture to wobble or
 * the one to expect next. A right press writes the count and the new expectation back to the
 * quest.
 */
#include "quests/memory/IndexOfAnObject.h"

#include <array>

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/time/Tween.h"
#include "platform/ui/Button.h"
#include "quests/memory/WinningConditionListening.h"

namespace {

void say(pb::AudioSource* source, const std::shared_ptr<pb::AudioClip>& clip) {
    if (!source) return;
    source->setClip(clip);
    source->play();
}

}  // namespace

void IndexOfAnObject::onFirstRun() {
    // Hidden until a right press shows it at the end of press.
    if (pb::Object* frame = CorrectFrame.get()) frame->setActive(false);
}

void IndexOfAnObject::press(int k) {
    auto* quest = pb::componentOn<WinningConditionListening>(WinningCarrier.get());
    if (!quest) return;
    const auto& pictures = quest->objects;
    // k plays no part in the verdict. If a button is wired to another position's handler, its own
    // index is still judged, but a different picture wobbles.
    if (objIndexNumber != quest->guessingIndex) {
        say(objectAudioSource.get(), failSFX);
        // k counts from 1 and the list from 0: CheckObjectIndex4 takes pictures[3]. In a quest of
        // three pictures there is none, and only the fail sound is heard.
        pb::Object* wired = size_t(k - 1) < pictures.size() ? pictures[size_t(k - 1)].get() : nullptr;
        if (!wired) return;
        const pb::Vec3 shrunk{wrongScaleValue, wrongScaleValue, wrongScaleValue};
        pb::startTween(world(), pb::localScale(*wired, shrunk, kShrink).ease(pb::Ease::InOutElastic));
        // Both tweens are started now; the second waits out the first, so the wobble takes 0.5 + 1
        // = 1.5 in all. It ends at scale 1, whatever scale the picture had before.
        pb::startTween(world(),
                       pb::localScale(*wired, {1, 1, 1}, kSpringBack).ease(pb::Ease::InOutElastic).after(kShrink));
        return;
    }
    say(objectAudioSource.get(), cheerVO);
    // Locked before counting, so that further clicks on this button cannot count the same picture
    // again.
    if (auto* button = object().get<pb::Button>()) button->interactable = false;
    ++quest->correctlyAnwsered;
    // Must follow the increment, or the check would miss the answer just given.
    quest->CheckIfWinConditionsAreMet();
    // The picture whose sound came next; the last position wraps to the first. Past the last
    // picture of a shorter quest there is none, and the expectation stays on this locked one.
    const size_t next = k < kPositions ? size_t(k) : 0;
    // For k = 3 this is pictures[3], the fourth; for k = 15 it is pictures[0]. If that picture has
    // no IndexOfAnObject, the expectation stays too.
    if (next < pictures.size())
        if (auto* after = pb::componentOn<IndexOfAnObject>(pictures[next].get()))
            quest->guessingIndex = after->objIndexNumber;
    if (pb::Object* frame = CorrectFrame.get()) frame->setActive(true);
}

namespace {

using Press = void (IndexOfAnObject::*)();
struct PressHandler {
    const char* name;
    Press press;
};
// A further position needs a method, a row here and a higher kPositions. With fewer rows than
// kPositions the array still compiles, and the rest are null names and handlers.
constexpr std::array<PressHandler, IndexOfAnObject::kPositions> kPressHandlers = {{
    {"CheckObjectIndex", &IndexOfAnObject::CheckObjectIndex},
    {"CheckObjectIndex2", &IndexOfAnObject::CheckObjectIndex2},
    {"CheckObjectIndex3", &IndexOfAnObject::CheckObjectIndex3},
    {"CheckObjectIndex4", &IndexOfAnObject::CheckObjectIndex4},
    {"CheckObjectIndex5", &IndexOfAnObject::CheckObjectIndex5},
    {"CheckObjectIndex6", &IndexOfAnObject::CheckObjectIndex6},
    {"CheckObjectIndex7", &IndexOfAnObject::CheckObjectIndex7},
    {"CheckObjectIndex8", &IndexOfAnObject::CheckObjectIndex8},
    {"CheckObjectIndex9", &IndexOfAnObject::CheckObjectIndex9},
    {"CheckObjectIndex10", &IndexOfAnObject::CheckObjectIndex10},
    {"CheckObjectIndex11", &IndexOfAnObject::CheckObjectIndex11},
    {"CheckObjectIndex12", &IndexOfAnObject::CheckObjectIndex12},
    {"CheckObjectIndex13", &IndexOfAnObject::CheckObjectIndex13},
    {"CheckObjectIndex14", &IndexOfAnObject::CheckObjectIndex14},
    {"CheckObjectIndex15", &IndexOfAnObject::CheckObjectIndex15},
}};

// A lambda run at start-up, because the handlers are added in a loop, which a single chained
// expression cannot hold.
const int reg = [] {
    auto b = pb::registerComponent<IndexOfAnObject>("IndexOfAnObject")
                 .field("objIndexNumber", &IndexOfAnObject::objIndexNumber)
                 .field("WinningCarrier", &IndexOfAnObject::WinningCarrier)
                 .field("CorrectFrame", &IndexOfAnObject::CorrectFrame)
                 .field("objectAudioSource", &IndexOfAnObject::objectAudioSource)
                 .field("cheerVO", &IndexOfAnObject::cheerVO)
                 .field("failSFX", &IndexOfAnObject::failSFX)
                 .field("wrongScaleValue", &IndexOfAnObject::wrongScaleValue);
    for (const PressHandler& h : kPressHandlers) b.handler(h.name, h.press);
    return 0;
}();

}  // namespace
