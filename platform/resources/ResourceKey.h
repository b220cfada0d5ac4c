// Keys of the resource store. A key names a folder or a file relative to a content root, with a
// backslash (or a slash) between its parts: "_scenes\_lm_s_eng" or "_vos\_s_vo\lm_s_vo_eng\001".
// A key can never name anything outside the roots: keys that climb ("..") or start somewhere
// else (absolute paths, drive letters) are refused here, before the file system is asked.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pb {

struct ResourceKey {
    std::filesystem::path relative;  // below a root
    std::string text;                // the parts joined by backslashes
    std::string error;               // why the key was refused; empty when it is good

    bool ok() const { return error.empty(); }
};

ResourceKey parseResourceKey(std::string_view key);

// The key as it can be shown in a log line (control characters escaped).
std::string printableKey(std::string_view key);

}  // namespace pb
