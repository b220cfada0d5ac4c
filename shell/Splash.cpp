/*
 * Counts `life` down each frame and uses the same number both as the sprite's alpha and as the
 * timer for the scene change.
 */
#include "shell/Splash.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Display.h"
#include "platform/ui/SpriteRenderer.h"

void Splash::onCreated() {
    if (auto* camera = pb::Camera::main(world())) camera->aspect = kAspect;
    if (auto* display = world().service<pb::Display>()) display->keepAwake = true;
}

void Splash::onFrame() {
    life -= pb::deltaTime(*this);
    auto* sprite = object().get<pb::SpriteRenderer>();
    if (!sprite) return;
    // Alpha above 1 draws opaque, so the first half second shows the splash in full.
    pb::Color c = sprite->color(pb::SpriteRenderer::kTint);
    // With life at 1.2 the sprite is still opaque; at 0.4 it is drawn at 40 percent.
    c.a = life;
    sprite->setColor(pb::SpriteRenderer::kTint, c);
    if (life < 0 && !loading_) {
        auto* scenes = world().service<pb::SceneManager>();
        if (!scenes) return;
        // Set only once the scene manager is found, so a frame without one leaves the request open
        // for the next frame.
        loading_ = true;
        scenes->loadScene(levelNum);
    }
}

namespace {
const auto reg =
    pb::registerComponent<Splash>("Splash").field("levelNum", &Splash::levelNum).field("life", &Splash::life);
}
