// The game's global state as a fresh process has it: tests that start the menu or a story
// put it back, since static fields outlive each test in one program.
#pragma once

#include "localisation/LanguageManager.h"
#include "shell/UIManager.h"

namespace pb::test {

inline void resetGlobalState() {
    UIManager::isTheStoryFinished = false;
    UIManager::pName.reset();
    UIManager::isTheNameEntered = 0;
    UIManager::isTheLanguageChosen = 0;
    UIManager::ageIndex = 0;
    UIManager::storyIndex = 0;
    LanguageManager::languageIndex = 1;
}

}  // namespace pb::test
