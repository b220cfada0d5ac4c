// WinningConditionColorThreeFour: the win of the three-part colouring picture (ages 3-4). Its
// names carry the suffix ThreeFour. The swatch buttons call setBrushColor1ThreeFour ... 3, which
// load swatch k's colour onto the brush; each part tap (GetBrushColorThreeFour) runs
// CheckIfAllPartsAreColoredThreeFour, the completion check of ColouringBoard.h.
#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pb {
class Object;
}

class WinningConditionColorThreeFour : public pb::Component {
public:
    static constexpr int kParts = 3;

    pb::Ref<pb::Object> winPRomptThreeFour;
    pb::Ref<pb::Object> refColorObj1ThreeFour, refColorObj2ThreeFour, refColorObj3ThreeFour;
    pb::Ref<pb::Object> brushColorObjThreeFour;
    pb::Ref<pb::Object> picturePartColorObj1ThreeFour, picturePartColorObj2ThreeFour, picturePartColorObj3ThreeFour;

    void onFirstRun() override;

    void setBrushColor1ThreeFour();
    void setBrushColor2ThreeFour();
    void setBrushColor3ThreeFour();
    void CheckIfAllPartsAreColoredThreeFour();

private:
    std::array<pb::Object*, kParts> swatches() const;
    std::array<pb::Object*, kParts> parts() const;
};
