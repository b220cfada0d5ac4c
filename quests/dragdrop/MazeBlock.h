// MazeBlock: what the two kinds of maze block share. A block is an invisible patch of the maze
// (its widget group at opacity 0 from its first run) with a trigger area; the cursor
// ("MazeCrusor") entering it is the only touch that counts, and a touched block fades in over
// 0.5 s. Other colliders (a neighbouring block's trigger) are ignored.
#pragma once

#include "platform/core/Component.h"
#include "platform/physics/TriggerHandler.h"

class MazeBlock : public pb::Component, public pb::TriggerHandler {
public:
    static constexpr float kFadeTime = 0.5f;

    void onFirstRun() override;
    void onTriggerEnter(pb::Collider2D& other) final;

protected:
    // Fades the block's group to `to` over kFadeTime; nothing without a group.
    void fadeTo(float to);
    virtual void touched() = 0;
};
