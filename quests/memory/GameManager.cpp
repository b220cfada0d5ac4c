/*
 * Turns each press into one of three actions, chosen by the tag of the collider under it: load a
 * colour, paint a part or leave the scene. onFrame refreshes Postion before it calls RayCast2D,
 * which takes its point from that field and not from an argument. currentColor links the taps:
 * pickColour stores it and paint applies it.
 */
#include "quests/memory/GameManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/input/EventSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/SpriteRenderer.h"
#include "shell/StoryScenes.h"
#include "shell/UIManager.h"
#include "story/QuestSeam.h"

void GameManager::onFirstRun() { audioSource = object().get<pb::AudioSource>(); }

void GameManager::onFrame() {
    auto* input = world().service<pb::EventSystem>();
    if (!input) return;
    const pb::Vec3 at = input->screenToWorld(input->pointerPosition());
    Postion = {at.x, at.y, kBrushDepth};
    if (input->pressedThisFrame()) RayCast2D();
    // The brush follows the pointer in every frame that has an input service, pressed or not.
    if (pb::Object* b = brush.get()) b->setPosition(Postion);
}

void GameManager::RayCast2D() {
    auto* physics = world().service<pb::Physics2D>();
    pb::Collider2D* hit = physics ? physics->overlapPoint(Postion.xy()) : nullptr;
    if (!hit) return;
    pb::Object& o = hit->object();
    if (o.compareTag(kPaletteTag))
        pickColour(o);
    else if (o.compareTag(kPartTag))
        paint(o);
    else if (o.compareTag(kReturnTag))
        ReturnToStory();
}

void GameManager::pickColour(pb::Object& swatch) {
    const auto* sprite = swatch.get<pb::SpriteRenderer>();
    if (!sprite) return;
    // Stored before the brush is looked at, so a brush without a tip still paints in the new
    // colour; the tip and the splash then keep their old one.
    currentColor = sprite->color();
    pb::Object* b = brush.get();
    // The tint goes on the sprite of the brush's first child, not on the brush object itself.
    auto* tip = b ? pb::componentOn<pb::SpriteRenderer>(b->child(0)) : nullptr;
    if (!tip) return;
    tip->setColor(currentColor);
    if (auto* splash = brushSplatVFXMatColor.get()) splash->color = currentColor;
}

void GameManager::paint(pb::Object& part) {
    auto* sprite = part.get<pb::SpriteRenderer>();
    if (!sprite) return;
    // Before the first palette tap this is the currentColor that content gave. The splash and the
    // sound are optional; the part is painted without them.
    sprite->setColor(currentColor);
    if (auto* splash = brushSplatVFX.get()) splash->play();
    if (auto* sound = audioSource.get()) sound->play();
}

void GameManager::StartAnimationControl() {
    // Switches off the whole object that carries the canvas, not just the canvas.
    if (pb::Object* mask = introMask.owner()) mask->setActive(false);
}

void GameManager::ReturnToStory() {
    auto* scenes = world().service<pb::SceneManager>();
    if (!scenes) return;
    scenes->loadScene(storySceneIndex(UIManager::storyIndex, quest::language()));
}

namespace {
// These strings are the names by which fields and handlers are reached, so renaming a member in
// C++ must leave its string alone.
const auto reg = pb::registerComponent<GameManager>("GameManager")
                     .field("brush", &GameManager::brush)
                     .field("currentColor", &GameManager::currentColor)
                     .field("audioSource", &GameManager::audioSource)
                     .field("Postion", &GameManager::Postion)
                     .field("brushSplatVFX", &GameManager::brushSplatVFX)
                     .field("brushSplatVFXMatColor", &GameManager::brushSplatVFXMatColor)
                     .field("introMask", &GameManager::introMask)
                     .handler("RayCast2D", &GameManager::RayCast2D)
                     .handler("StartAnimationControl", &GameManager::StartAnimationControl)
                     .handler("ReturnToStory", &GameManager::ReturnToStory);
}  // namespace
