// GameManager: the tap-to-colour controller of the stand-alone colouring scene. A brush picture
// follows the finger; a tap on a palette colour (tag "BrushColor") loads its colour, a tap on a
// part of the picture (tag "ImagePart") paints it with a splash and a sound, and a tap on the
// way out (tag "Return") goes back to the story. Colours are the tints of the objects' sprites.
//
// Every frame the pointer goes to the world (z forced to -5, in front of the picture) into
// Postion; a press in that frame runs RayCast2D, which asks the physics for the collider under
// that point (the top one where parts overlap), then the brush is moved there.
//
// The engine has no material assets: a particle effect carries its own colour, so
// brushSplatVFXMatColor is the effect whose colour follows the brush (usually brushSplatVFX).
//
// The way back opens the story the child came from, in the language of the run
// (shell/StoryScenes.h), not always the English Little Mermaid.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pb {
class AudioSource;
class Canvas;
class Object;
class ParticleEffect;
}  // namespace pb

class GameManager : public pb::Component {
public:
    static constexpr const char* kPaletteTag = "BrushColor";
    static constexpr const char* kPartTag = "ImagePart";
    static constexpr const char* kReturnTag = "Return";
    static constexpr float kBrushDepth = -5;

    pb::Ref<pb::Object> brush;
    pb::Color currentColor;
    pb::Ref<pb::AudioSource> audioSource;
    pb::Vec3 Postion;
    pb::Ref<pb::ParticleEffect> brushSplatVFX;
    pb::Ref<pb::ParticleEffect> brushSplatVFXMatColor;
    pb::Ref<pb::Canvas> introMask;

    void onFirstRun() override;
    void onFrame() override;

    // One tap at Postion.
    void RayCast2D();
    void StartAnimationControl();
    void ReturnToStory();

private:
    void pickColour(pb::Object& swatch);
    void paint(pb::Object& part);
};
