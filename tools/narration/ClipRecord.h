// The record kept beside the clips of one folder (a file named ".narration", which the resource
// store does not see): for each clip, the fingerprint of what it says. A clip whose fingerprint
// has not changed is not made again.
//
// The record never claims more than the folder holds: an entry is dropped before its clip is
// replaced and written back after, and the file itself is replaced whole, so an interrupted
// build at worst makes a clip again.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace pb::narration {

class ClipRecord {
public:
    static constexpr const char* fileName = ".narration";

    // Reads the record of `folder`; a missing or unreadable record is empty (everything is made).
    explicit ClipRecord(std::filesystem::path folder);

    // The fingerprint recorded for a clip file name; empty when none.
    std::string fingerprint(const std::string& clip) const;
    const std::map<std::string, std::string>& entries() const { return entries_; }

    void set(const std::string& clip, const std::string& fingerprint) { entries_[clip] = fingerprint; }
    void erase(const std::string& clip) { entries_.erase(clip); }

    // Replaces the file (through a temporary one and a rename). Throws std::runtime_error.
    void save() const;

private:
    std::filesystem::path folder_;
    std::map<std::string, std::string> entries_;
};

}  // namespace pb::narration
