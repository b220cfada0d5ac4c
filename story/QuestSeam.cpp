/*
 * Passes quest calls on to the story controller's win flag and to static values of UIManager and
 * LanguageManager, keeping no state of its own.
 */
#include "story/QuestSeam.h"

#include "localisation/LanguageManager.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "shell/TrimWhiteSpace.h"
#include "shell/UIManager.h"
#include "story/StoryController.h"

namespace quest {

pb::Object* findStoryController(pb::World& world) { return world.find(kStoryControllerName); }

bool reportWin(pb::Object* winPRompt) {
    // Either story controller carries the flag.
    auto* book = pb::componentOn<StoryController>(winPRompt);
    if (!book) return false;
    book->isWinConditionSet = true;
    return true;
}

bool winReported(const pb::Object* winPRompt) {
    // The cast only serves the lookup; the controller is held as const and its flag is read, not
    // changed.
    const auto* book = pb::componentOn<StoryController>(const_cast<pb::Object*>(winPRompt));
    return book && book->isWinConditionSet;
}

std::string childName(std::string_view fallback) {
    // The fallback stands in only for an unset name, and is returned untrimmed.
    return UIManager::pName ? trimWhiteSpace(*UIManager::pName) : std::string(fallback);
}

int language() { return LanguageManager::languageIndex; }

int ageGroup() { return UIManager::ageIndex; }

}  // namespace quest
