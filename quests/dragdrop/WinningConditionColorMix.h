// WinningConditionColorMix: the board of the colour-mixing trials. Unlike the colouring
// pictures it reports to no story controller: winPRompt is a prompt object of its own, hidden
// when the board first runs and shown by CheckIfAllPartsAreColored once colorNumberCount says
// all ten colours are met. The swatch buttons (setBrushColor1 ... 6) load the brush, the part
// buttons (setPicturePartColor1 ... 3) paint with it, and every frame the debug label says
// "WIIIIIIIN!" once part 1 has the colour of swatch 1. Colours are image tints
// (ColouringBoard.h); a missing object or image leaves that step undone.
#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pb {
class Object;
class TextLabel;
}  // namespace pb

class WinningConditionColorMix : public pb::Component {
public:
    static constexpr int kSwatches = 10;
    static constexpr int kParts = 7;
    static constexpr int kSwatchButtons = 6;
    static constexpr int kPartButtons = 3;
    static constexpr int kAllColours = 10;

    pb::Ref<pb::Object> winPRompt;
    pb::Ref<pb::Object> refColorObj1, refColorObj2, refColorObj3, refColorObj4, refColorObj5, refColorObj6,
        refColorObj7, refColorObj8, refColorObj9, refColorObj10;
    pb::Ref<pb::Object> brushColorObj;
    pb::Ref<pb::Object> picturePartColorObj1, picturePartColorObj2, picturePartColorObj3, picturePartColorObj4,
        picturePartColorObj5, picturePartColorObj6, picturePartColorObj7;
    pb::Ref<pb::TextLabel> winTxtDebug;
    int colorNumberCount = 0;

    void onFirstRun() override;
    void onFrame() override;

    // Swatch k's colour onto the brush, and the brush's colour onto part k (k from 1).
    void setBrushColor(int k);
    void setPicturePartColor(int k);
    template <int K>
    void setBrushColorK() {
        setBrushColor(K);
    }
    template <int K>
    void setPicturePartColorK() {
        setPicturePartColor(K);
    }
    void CheckIfAllPartsAreColored();
};

using MixObjField = pb::Ref<pb::Object> WinningConditionColorMix::*;
inline constexpr std::array<MixObjField, WinningConditionColorMix::kSwatches> kMixSwatchFields = {
    &WinningConditionColorMix::refColorObj1, &WinningConditionColorMix::refColorObj2,
    &WinningConditionColorMix::refColorObj3, &WinningConditionColorMix::refColorObj4,
    &WinningConditionColorMix::refColorObj5, &WinningConditionColorMix::refColorObj6,
    &WinningConditionColorMix::refColorObj7, &WinningConditionColorMix::refColorObj8,
    &WinningConditionColorMix::refColorObj9, &WinningConditionColorMix::refColorObj10};
inline constexpr std::array<MixObjField, WinningConditionColorMix::kParts> kMixPartFields = {
    &WinningConditionColorMix::picturePartColorObj1, &WinningConditionColorMix::picturePartColorObj2,
    &WinningConditionColorMix::picturePartColorObj3, &WinningConditionColorMix::picturePartColorObj4,
    &WinningConditionColorMix::picturePartColorObj5, &WinningConditionColorMix::picturePartColorObj6,
    &WinningConditionColorMix::picturePartColorObj7};
