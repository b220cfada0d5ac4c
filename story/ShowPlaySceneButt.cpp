/*
 * Opens the colouring scene through the SceneManager, and does nothing without one. The controller
 * lookup is independent of this: OpenColorGameScene doesn't use `scenes`, so it works whether or
 * not a controller was found.
 */
#include "story/ShowPlaySceneButt.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "story/QuestSeam.h"

// Overwrites what the scene set in `scenes`, with null when no controller object is found.
void ShowPlaySceneButt::onFirstRun() { scenes = quest::findStoryController(world()); }

void ShowPlaySceneButt::OpenColorGameScene() {
    if (auto* manager = world().service<pb::SceneManager>()) manager->loadScene(kColouringScene);
}

void ShowPlaySceneButt::ShowPlayButt() {}

namespace {
const auto reg = pb::registerComponent<ShowPlaySceneButt>("ShowPlaySceneButt")
                     .field("playButt", &ShowPlaySceneButt::playButt)
                     .field("scenes", &ShowPlaySceneButt::scenes)
                     .handler("OpenColorGameScene", &ShowPlaySceneButt::OpenColorGameScene)
                     .handler("ShowPlayButt", &ShowPlaySceneButt::ShowPlayButt);
}
