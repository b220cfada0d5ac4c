#include "shell/SpokenName.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <set>
#include <system_error>

#include "platform/audio/AudioClip.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/speech/Speech.h"
#include "platform/speech/SpeechWorker.h"
#include "platform/store/Settings.h"
#include "shell/TrimWhiteSpace.h"

namespace spokenName {

namespace {

struct Voice {
    const char* language;  // our code, as in the content's folder names
    const char* name;      // the speech library's voice
    int wordsPerMinute;
};

// By language index; the narration's voices and speed, so the name sounds like the instruction.
constexpr std::array<Voice, 5> kVoices = {{
    {"eng", "en-gb", 145},
    {"ger", "de", 145},
    {"esp", "es", 145},
    {"cro", "hr", 145},
    {"hun", "hu", 145},
}};

constexpr std::string_view kPrefix = "spoken-name-";

uint64_t fnv1a(std::string_view s, uint64_t h = 14695981039346656037ull) {
    for (const unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::filesystem::path dataFolder(pb::World& world) {
    const auto* store = world.service<pb::Settings>();
    return store ? store->file().parent_path() : std::filesystem::path();
}

}  // namespace

void makeClips(const std::filesystem::path& folder, std::string_view typed) {
    const std::string name = trimWhiteSpace(typed);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::set<std::filesystem::path> keep;
    for (int language = 1; language <= int(kVoices.size()); ++language) {
        const auto target = file(folder, name, language);
        if (target.empty()) continue;
        keep.insert(target.filename());
        if (std::filesystem::exists(target, ec)) continue;
        const Voice& v = kVoices[size_t(language - 1)];
        const auto speech = pb::speak(name, v.name, v.wordsPerMinute);
        if (speech && !pb::writeWav(*speech, target))
            pb::log::error("could not write the spoken name to {}", target.string());
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const auto leaf = entry.path().filename();
        if (leaf.string().starts_with(kPrefix) && !keep.contains(leaf)) std::filesystem::remove(entry.path(), ec);
    }
}

std::filesystem::path file(const std::filesystem::path& folder, std::string_view name, int languageIndex) {
    if (name.empty() || languageIndex < 1 || languageIndex > int(kVoices.size())) return {};
    const Voice& v = kVoices[size_t(languageIndex - 1)];
    char head[64];
    std::snprintf(head, sizeof head, "%s|%d|%zu:", v.name, v.wordsPerMinute, name.size());
    char leaf[64];
    std::snprintf(leaf, sizeof leaf, "%s%s-%016llx.wav", kPrefix.data(), v.language,
                  static_cast<unsigned long long>(fnv1a(name, fnv1a(head))));
    return folder / leaf;
}

void make(pb::World& world, std::string_view name) {
    auto* worker = world.service<pb::SpeechWorker>();
    const auto folder = dataFolder(world);
    if (!worker || folder.empty()) return;
    worker->post([folder, text = std::string(name)] { makeClips(folder, text); });
}

std::shared_ptr<pb::AudioClip> clip(pb::World& world, std::string_view name, int languageIndex) {
    const auto path = file(dataFolder(world), trimWhiteSpace(name), languageIndex);
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec)) return nullptr;
    auto c = pb::loadAudioClip(path);
    return c && c->length > 0 ? c : nullptr;
}

}  // namespace spokenName
