/*
 * Looks the scene up in a row of five per story: story 2 in language 4 gives 8.
 */
#include "shell/StoryScenes.h"

int storySceneIndex(int story, int language) {
    constexpr int kLittleMermaid[] = {1, 2, 3, 4, 5};
    constexpr int kCinderella[] = {6, 7, 6, 8, 6};
    const int column = language >= 1 && language <= 5 ? language - 1 : 0;
    return story == 2 ? kCinderella[column] : kLittleMermaid[column];
}
