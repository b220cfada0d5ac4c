/*
 * Makes and finds the spoken clips of a name, one sound file per voice. make hands the work to the
 * speech worker, makeClips speaks what is missing and sweeps out the rest, and clip loads a
 * finished file. All of them rely on file to turn name and voice into the same path, so the file
 * system is the only state they share.
 */
#include "shell/SpokenName.h"

#include <cstdint>
#include <cstdio>
#include <set>
#include <system_error>

#include "platform/audio/AudioClip.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/speech/Speech.h"
#include "platform/speech/SpeechWorker.h"
#include "platform/speech/Voices.h"
#include "platform/store/Settings.h"
#include "shell/TrimWhiteSpace.h"

namespace spokenName {

namespace {

constexpr std::string_view kPrefix = "spoken-name-";

std::filesystem::path dataFolder(pb::World& world) {
    const auto* store = world.service<pb::Settings>();
    return store ? store->file().parent_path() : std::filesystem::path();
}

}  // namespace

void makeClips(const std::filesystem::path& folder, std::string_view typed) {
    const std::string name = trimWhiteSpace(typed);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Collects the file names that belong to this name. An empty name collects none, so the sweep
    // below removes all earlier clips.
    std::set<std::filesystem::path> keep;
    for (int language = 1; language <= int(pb::kSpeechVoices.size()); ++language) {
        const auto target = file(folder, name, language);
        if (target.empty()) continue;
        // Noted before the existence check, because a clip that is already there must survive the
        // sweep too.
        keep.insert(target.filename());
        if (std::filesystem::exists(target, ec)) continue;
        const pb::SpeechVoice& v = pb::kSpeechVoices[size_t(language - 1)];
        const auto speech = pb::speak(name, v.name, v.wordsPerMinute);
        if (speech && !pb::writeWav(*speech, target))
            pb::log::error("could not write the spoken name to {}", target.string());
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const auto leaf = entry.path().filename();
        // The prefix limits the sweep to clips; the folder also holds the stored settings.
        if (leaf.string().starts_with(kPrefix) && !keep.contains(leaf)) std::filesystem::remove(entry.path(), ec);
    }
}

std::filesystem::path file(const std::filesystem::path& folder, std::string_view name, int languageIndex) {
    if (name.empty() || languageIndex < 1 || languageIndex > int(pb::kSpeechVoices.size())) return {};
    const pb::SpeechVoice& v = pb::kSpeechVoices[size_t(languageIndex - 1)];
    char head[64];
    // Voice, speed and byte length go into the fingerprint ahead of the name: a 4-byte name ends
    // this head with "|4:". A changed voice or speed therefore leads to a new file, and the old
    // one is swept away.
    std::snprintf(head, sizeof head, "%.*s|%d|%zu:", int(v.name.size()), v.name.data(), v.wordsPerMinute, name.size());
    char leaf[64];
    std::snprintf(leaf, sizeof leaf, "%s%.*s-%016llx.wav", kPrefix.data(), int(v.language.size()), v.language.data(),
                  static_cast<unsigned long long>(pb::fnv1a(name, pb::fnv1a(head))));
    return folder / leaf;
}

void make(pb::World& world, std::string_view name) {
    auto* worker = world.service<pb::SpeechWorker>();
    const auto folder = dataFolder(world);
    if (!worker || folder.empty()) return;
    // The view may not outlive this call, so the worker gets its own copy of the text and the
    // folder, and does not touch the world.
    worker->post([folder, text = std::string(name)] { makeClips(folder, text); });
}

std::shared_ptr<pb::AudioClip> clip(pb::World& world, std::string_view name, int languageIndex) {
    // Trimmed just as makeClips does it; otherwise the fingerprints would differ and the clip
    // would not be found.
    const auto path = file(dataFolder(world), trimWhiteSpace(name), languageIndex);
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec)) return nullptr;
    auto c = pb::loadAudioClip(path);
    return c && c->length > 0 ? c : nullptr;
}

}  // namespace spokenName
