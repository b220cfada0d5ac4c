// What a quest may know of the story reader, and all it may include from story/: the names the
// two agree on, the one way to report a win, and read access to the child's name, the language
// and the age group. Win conditions keep the looked-up controller object in their `winPRompt`
// field and pass it to reportWin(); nothing else of the controller is theirs to touch.
#pragma once

#include <string>
#include <string_view>

namespace pb {
class Object;
class World;
}  // namespace pb

namespace quest {

// The object that carries the story controller.
inline constexpr const char* kStoryControllerName = "FlipPagesBook";
// The top object of a quest copy and of a page copy.
inline constexpr const char* kQuestTag = "GameSceneCanvas";
inline constexpr const char* kPageTag = "SceneCanvas";
// The name several quests show when no child's name was entered.
inline constexpr const char* kDummyName = "DummyName";

// The story controller's object ("FlipPagesBook"), or null when the scene has none.
pb::Object* findStoryController(pb::World& world);
// Sets the win flag on the controller carried by `winPRompt`; false when it carries none.
bool reportWin(pb::Object* winPRompt);
// Whether the controller on `winPRompt` has its win flag set (a win not yet continued).
bool winReported(const pb::Object* winPRompt);

// The child's name, trimmed; `fallback` when none was entered.
std::string childName(std::string_view fallback = kDummyName);
// 1 English, 2 German, 3 Spanish, 4 Croatian, 5 Hungarian; 0 not yet known.
int language();
// 1 = 3-4, 2 = 4-5, 3 = 5-7, 4 = 7+; 0 none chosen.
int ageGroup();

}  // namespace quest
