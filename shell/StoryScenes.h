// StoryScenes: the build index of the scene that reads a story in a language, as the menu's begin
// handlers open them. The Little Mermaid has a scene in each of the five languages (indices 1 to
// 5); Cinderella has English, German and Croatian (6, 7, 8), and Spanish and Hungarian read the
// English one. Scenes that stand outside the book (the colouring scene) lead back through it.
#pragma once

// story: 1 Little Mermaid, 2 Cinderella; any other story (none chosen, or one without a scene)
// reads the Little Mermaid. language: 1 to 5; anything else (0: not known yet) reads English.
int storySceneIndex(int story, int language);
