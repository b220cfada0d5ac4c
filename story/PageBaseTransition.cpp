/*
 * Changes one number from two button handlers and logs it each frame, whether or not it changed;
 * no page is turned here.
 */
#include "story/PageBaseTransition.h"

#include "platform/core/Registry.h"
#include "platform/log/Log.h"

void PageBaseTransition::onFrame() { pb::log::info("{}", sceneCount); }

// Left counts up and right counts down, without bounds: from 1, two calls of TransitionRight give
// -1.
void PageBaseTransition::TransitionLeft() { ++sceneCount; }
void PageBaseTransition::TransitionRight() { --sceneCount; }

namespace {
const auto reg = pb::registerComponent<PageBaseTransition>("PageBaseTransition")
                     .field("sceneCount", &PageBaseTransition::sceneCount)
                     .field("transitionMagnitude", &PageBaseTransition::transitionMagnitude)
                     .handler("TransitionLeft", &PageBaseTransition::TransitionLeft)
                     .handler("TransitionRight", &PageBaseTransition::TransitionRight);
}
