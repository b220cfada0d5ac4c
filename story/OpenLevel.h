// OpenLevel: a level button made of a 2D collider. Pressed, it shrinks a little; when the
// press ends (wherever the pointer is by then) it springs back and loads the scene `levelName`.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/physics/ColliderPointerHandler.h"

class OpenLevel : public pb::Component, public pb::ColliderPointerHandler {
public:
    std::string levelName;

    void onColliderPressed() override;
    void onColliderReleased() override;
};
