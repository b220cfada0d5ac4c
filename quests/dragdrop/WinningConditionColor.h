// WinningConditionColor: what the six- and ten-part colouring wins share (WinningConditionColor-
// FourFive, ...FiveSevenPlus): the story controller in winPRompt, the swatches refColorObj1 ...,
// the brush colour object and the parts picturePartColorObj1 ..., of which a variant reads the
// first partCount(). The swatch buttons call setBrushColor1 ... (swatch k's colour onto the
// brush); each part tap runs CheckIfAllPartsAreColored, the completion check of ColouringBoard.h.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pb {
class Object;
}

class WinningConditionColor : public pb::Component {
public:
    static constexpr int kMaxParts = 10;

    pb::Ref<pb::Object> winPRompt;
    pb::Ref<pb::Object> refColorObj1, refColorObj2, refColorObj3, refColorObj4, refColorObj5, refColorObj6,
        refColorObj7, refColorObj8, refColorObj9, refColorObj10;
    pb::Ref<pb::Object> brushColorObj;
    pb::Ref<pb::Object> picturePartColorObj1, picturePartColorObj2, picturePartColorObj3, picturePartColorObj4,
        picturePartColorObj5, picturePartColorObj6, picturePartColorObj7, picturePartColorObj8,
        picturePartColorObj9, picturePartColorObj10;

    void onFirstRun() override;

    // Swatch k's colour onto the brush (k from 1).
    void setBrushColor(int k);
    template <int K>
    void setBrushColorK() {
        setBrushColor(K);
    }
    void CheckIfAllPartsAreColored();

protected:
    virtual int partCount() const = 0;
    // What the variant shows after a check.
    virtual void shown(bool /*won*/) {}
};

using ColorObjField = pb::Ref<pb::Object> WinningConditionColor::*;
inline constexpr std::array<ColorObjField, WinningConditionColor::kMaxParts> kSwatchFields = {
    &WinningConditionColor::refColorObj1, &WinningConditionColor::refColorObj2, &WinningConditionColor::refColorObj3,
    &WinningConditionColor::refColorObj4, &WinningConditionColor::refColorObj5, &WinningConditionColor::refColorObj6,
    &WinningConditionColor::refColorObj7, &WinningConditionColor::refColorObj8, &WinningConditionColor::refColorObj9,
    &WinningConditionColor::refColorObj10};
inline constexpr std::array<ColorObjField, WinningConditionColor::kMaxParts> kPartFields = {
    &WinningConditionColor::picturePartColorObj1, &WinningConditionColor::picturePartColorObj2,
    &WinningConditionColor::picturePartColorObj3, &WinningConditionColor::picturePartColorObj4,
    &WinningConditionColor::picturePartColorObj5, &WinningConditionColor::picturePartColorObj6,
    &WinningConditionColor::picturePartColorObj7, &WinningConditionColor::picturePartColorObj8,
    &WinningConditionColor::picturePartColorObj9, &WinningConditionColor::picturePartColorObj10};

// Registers winPRompt, the first `count` swatches and parts, the brush and their handlers.
template <class Builder, size_t... I>
void registerColorFields(Builder& b, std::index_sequence<I...>) {
    constexpr int count = int(sizeof...(I));
    b.field("winPRompt", &WinningConditionColor::winPRompt)
        .field("brushColorObj", &WinningConditionColor::brushColorObj);
    (b.field("refColorObj" + std::to_string(I + 1), kSwatchFields[I]), ...);
    (b.field("picturePartColorObj" + std::to_string(I + 1), kPartFields[I]), ...);
    (b.handler("setBrushColor" + std::to_string(I + 1), &WinningConditionColor::setBrushColorK<int(I) + 1>), ...);
    b.handler("CheckIfAllPartsAreColored", &WinningConditionColor::CheckIfAllPartsAreColored);
    static_assert(count <= WinningConditionColor::kMaxParts);
}
