// ShowPlaySceneButt: the button on a story page that opens the stand-alone colouring scene.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pb {
class Button;
class Object;
}  // namespace pb

class ShowPlaySceneButt : public pb::Component {
public:
    static constexpr const char* kColouringScene = "ColoringGame";

    pb::Ref<pb::Button> playButt;  // kept for scenes that set it; nothing reads it
    pb::Ref<pb::Object> scenes;    // the story controller's object, found when it first runs

    void onFirstRun() override;

    void OpenColorGameScene();
    // Wired in some scenes; showing the button is left to the scene.
    void ShowPlayButt();
};
