/*
 * Turns a press on a picture part into a tint copy followed by a completion check. The order
 * matters: checking first would judge the part by its old colour and miss the winning tap.
 */
#include "quests/dragdrop/GetBrushColor.h"

#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "quests/dragdrop/ColouringBoard.h"

void PicturePart::onColliderPressed() {
    pb::log::info("HUSTON WE HAVE LANDED");
    colouring::paintPart(object(), brushColorObj.get());
    check();
}

namespace {
template <class T>
int registerPart(const char* name) {
    pb::registerComponent<T>(name)
        .field("brushColorObj", &PicturePart::brushColorObj)
        .field("referenceColor", &PicturePart::referenceColor);
    return 0;
}

// Adding the returned zeros puts all three registrations into one static initialiser.
const int reg = registerPart<GetBrushColorThreeFour>("GetBrushColorThreeFour") +
                registerPart<GetBrushColorFourFive>("GetBrushColorFourFive") +
                registerPart<GetBrushColorFiveSevenPlus>("GetBrushColorFiveSevenPlus");
}  // namespace
