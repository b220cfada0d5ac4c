// The child's name spoken in each language's voice, for the quests to say before their
// instructions. The clips are made when the name is saved, on the world's SpeechWorker (none:
// nothing is made), and kept in the data folder beside the stored settings, one per language.
//
// A clip's file name carries a fingerprint of the name and the voice, so a clip always says the
// name it is looked up for (a sound device that keeps decoded files by path never plays an old
// name), and making the clips of a new name removes those of the one before. A name that is
// empty or cannot be spoken has no clips: the quest says its instruction alone.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace pb {
class World;
struct AudioClip;
}  // namespace pb

namespace spokenName {

// Makes the clips of `name` (trimmed as it is written) for every language, keeping those
// already made; off the main thread, so they appear a few milliseconds later.
void make(pb::World& world, std::string_view name);

// What make() has the worker do, here and now: speaks the clips of `name` that are missing and
// removes those of other names. Takes a few milliseconds per language.
void makeClips(const std::filesystem::path& folder, std::string_view name);

// The clip of `name` in `languageIndex` (1 English ... 5 Hungarian); null when it is not (yet)
// made.
std::shared_ptr<pb::AudioClip> clip(pb::World& world, std::string_view name, int languageIndex);

// Where the clip of `name` in `languageIndex` lives in `folder`; empty for a language without
// a voice or an empty name.
std::filesystem::path file(const std::filesystem::path& folder, std::string_view name, int languageIndex);

}  // namespace spokenName
