// ColouringBoard: what the three colouring win conditions share. The palette's swatches, the
// brush colour object and the picture's parts are objects with an image each, whose tint is
// their colour; part k is right when it has the colour of swatch k (quest::sameColour).
//
// The completion check writes "checking!!!!!!!!", then compares the parts with their swatches
// in order. When all match, the parts' colliders are switched off (they take no more taps),
// the variant shows what it shows, the win goes to the story controller on winPRompt at once,
// and "it supose to happen to win" is written; otherwise the variant shows that, and "not all
// parts are colored yet" is written. A missing part, swatch or image counts as a mismatch.
#pragma once

#include <functional>
#include <span>

namespace pb {
class Object;
}

namespace colouring {

// Sets the brush's tint to the swatch's; nothing changes when either image is missing.
void loadBrush(pb::Object* brush, pb::Object* swatch);
// Sets the part's tint to the brush's; nothing changes when either image is missing.
void paintPart(pb::Object& part, pb::Object* brush);

bool allColoured(std::span<pb::Object* const> parts, std::span<pb::Object* const> swatches);

// The completion check; `shown` hears whether it won, before the win is reported. True on a win.
bool checkParts(std::span<pb::Object* const> parts, std::span<pb::Object* const> swatches, pb::Object* winPRompt,
                const std::function<void(bool won)>& shown = {});

}  // namespace colouring
