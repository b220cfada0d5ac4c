// One folder of spoken clips brought up to date with its texts: clips whose text or voice
// changed (or that are missing) are made again, clips no longer wanted are removed, the rest
// is left alone. The folder holds nothing else the resource store would see, and its manifest
// (".files", the clips in their order) says which place each clip has. A timed clip is spoken
// sentence by sentence and keeps its sentence timings beside it (Sentences.h).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/narration/Synthesiser.h"
#include "tools/narration/Voice.h"

namespace pb::narration {

constexpr const char* kManifest = ".files";

struct Clip {
    std::string file;   // "001.ogg"
    std::string entry;  // what it is, for messages: "page 1"
    std::string text;
    const Voice* voice = nullptr;
    bool timed = false;
};

struct FolderReport {
    size_t clips = 0;
    size_t made = 0;
    size_t removed = 0;
};

// Throws SynthesisError starting with the clip's entry ("page 12: espeak-ng failed ...") or
// std::runtime_error when the folder cannot be written. Clips made before a failure are kept
// and recorded.
FolderReport updateFolder(const std::filesystem::path& folder, const std::vector<Clip>& clips,
                          const Synthesiser& synthesiser);

// "001.ogg" for number 1 with minDigits 3: every name of a folder is padded to the width of its
// largest number (at least minDigits), so that the names' byte order is their number order.
std::string numberedName(size_t number, size_t largest, int minDigits);

}  // namespace pb::narration
