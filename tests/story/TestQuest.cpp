/*
 * Adds up frame time and, once winAfter is reached, sets the win flag on the FadeControl of the
 * FlipPagesBook object it looked up on its first run.
 */
#include "tests/story/TestQuest.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/time/Clock.h"
#include "story/FadeControl.h"

void TestQuest::onFirstRun() { winPRompt = world().find("FlipPagesBook"); }

void TestQuest::onFrame() {
    elapsed_ += pb::deltaTime(*this);
    if (elapsed_ < winAfter) return;
    // Without a FadeControl there, nothing happens.
    if (auto* book = pb::componentOn<FadeControl>(winPRompt.get())) book->isWinConditionSet = true;
}

namespace {
const auto reg = pb::registerComponent<TestQuest>("TestQuest").field("winAfter", &TestQuest::winAfter);
}
