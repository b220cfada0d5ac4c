/*
 * Loads the start scene through the world's SceneManager; without that service a call to Back does
 * nothing.
 */
#include "shell/BackToMenu.h"

#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"

void BackToMenu::Back() {
    if (auto* scenes = world().service<pb::SceneManager>()) scenes->loadScene(kStartScene);
}

namespace {
const auto reg = pb::registerComponent<BackToMenu>("BackToMenu").handler("Back", &BackToMenu::Back);
}
