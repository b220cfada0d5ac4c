/*
 * Runs a colouring board that keeps its own prompt object instead of reporting to a story
 * controller. Swatch handlers load the brush and part handlers paint from it, while a separate
 * per-frame comparison drives the debug label. The prompt depends on colorNumberCount, not on that
 * comparison.
 */
#include "quests/dragdrop/WinningConditionColorMix.h"

#include <string>
#include <utility>

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "quests/common/ColourEquality.h"
#include "quests/dragdrop/ColouringBoard.h"

void WinningConditionColorMix::onFirstRun() {
    if (pb::Object* prompt = winPRompt.get()) prompt->setActive(false);
}

void WinningConditionColorMix::onFrame() {
    const auto* part = pb::componentOn<pb::Image>(picturePartColorObj1.get());
    const auto* swatch = pb::componentOn<pb::Image>(refColorObj1.get());
    // Nothing here writes the label back, so its text stays even if part 1 is later painted in
    // another colour.
    if (!part || !swatch || !quest::sameColour(part->color, swatch->color)) return;
    if (pb::TextLabel* label = winTxtDebug.get()) label->text = "WIIIIIIIN!";
}

void WinningConditionColorMix::setBrushColor(int k) {
    // The range is that of the ten swatches, although only 1 to 6 get a registered handler; a
    // direct call with k = 9 still loads the brush.
    if (k < 1 || k > kSwatches) return;
    colouring::loadBrush(brushColorObj.get(), (this->*kMixSwatchFields[size_t(k - 1)]).get());
}

void WinningConditionColorMix::setPicturePartColor(int k) {
    if (k < 1 || k > kParts) return;
    // The part is tested here because paintPart takes it by reference; the brush is passed on as a
    // pointer, null or not.
    if (pb::Object* part = (this->*kMixPartFields[size_t(k - 1)]).get())
        colouring::paintPart(*part, brushColorObj.get());
}

void WinningConditionColorMix::CheckIfAllPartsAreColored() {
    // The count must be exactly ten. It is a registered field that no method of this class
    // changes.
    if (colorNumberCount != kAllColours) return;
    pb::log::info("SVe boje su zadovoljene");
    if (pb::Object* prompt = winPRompt.get()) prompt->setActive(true);
}

namespace {
// The four index packs are separate because the board has more swatches and parts than handlers: S
// names ten swatch fields, P seven part fields, B six brush handlers and C three paint handlers.
// An index is one below the number in its name, so C = 2 registers setPicturePartColor3.
template <class Builder, size_t... S, size_t... P, size_t... B, size_t... C>
void registerMix(Builder& b, std::index_sequence<S...>, std::index_sequence<P...>, std::index_sequence<B...>,
                 std::index_sequence<C...>) {
    using W = WinningConditionColorMix;
    b.field("winPRompt", &W::winPRompt);
    (b.field("refColorObj" + std::to_string(S + 1), kMixSwatchFields[S]), ...);
    b.field("brushColorObj", &W::brushColorObj);
    (b.field("picturePartColorObj" + std::to_string(P + 1), kMixPartFields[P]), ...);
    b.field("winTxtDebug", &W::winTxtDebug).field("colorNumberCount", &W::colorNumberCount);
    (b.handler("setBrushColor" + std::to_string(B + 1), &W::setBrushColorK<int(B) + 1>), ...);
    (b.handler("setPicturePartColor" + std::to_string(C + 1), &W::setPicturePartColorK<int(C) + 1>), ...);
    b.handler("CheckIfAllPartsAreColored", &W::CheckIfAllPartsAreColored);
}

const int reg = [] {
    using W = WinningConditionColorMix;
    auto b = pb::registerComponent<W>("WinningConditionColorMix");
    registerMix(b, std::make_index_sequence<W::kSwatches>(), std::make_index_sequence<W::kParts>(),
                std::make_index_sequence<W::kSwatchButtons>(), std::make_index_sequence<W::kPartButtons>());
    return 0;
}();
}  // namespace
