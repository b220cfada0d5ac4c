// StarRandomPos: a star that lands somewhere new on each visit of its page: x between 3.5 and
// 5, y one of the whole heights -2 to 3.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class StarRandomPos : public pb::Component {
public:
    pb::Vec2 randomPos;  // the position drawn when it first ran

    void onFirstRun() override;
};
