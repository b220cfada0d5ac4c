/*
 * Sets fixed scales instead of multiplying the current one, so repeated presses don't add up, and
 * the button's resting scale has to be 1; without a SceneManager a release only restores the size.
 */
#include "story/OpenLevel.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"

void OpenLevel::onColliderPressed() { object().setLocalScale({0.9f, 0.9f, 1}); }

void OpenLevel::onColliderReleased() {
    object().setLocalScale({1, 1, 1});
    if (auto* manager = world().service<pb::SceneManager>()) manager->loadScene(levelName);
}

namespace {
const auto reg = pb::registerComponent<OpenLevel>("OpenLevel").field("levelName", &OpenLevel::levelName);
}
