/*
 * Starts its sequence by name, so the string in onFirstRun must match the one registered at the
 * end.
 */
#include "story/DestroyMe.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

void DestroyMe::onFirstRun() { startSequence("DestroyMyself"); }

pb::Sequence DestroyMe::DestroyMyself() {
    co_await pb::Wait{kLife};
    world().destroy(&object());
}

namespace {
const auto reg = pb::registerComponent<DestroyMe>("DestroyMe").sequence("DestroyMyself", &DestroyMe::DestroyMyself);
}
