// DataFolderLock: one running copy of the program per data folder. Two copies writing one
// settings store wait on each other's locks and lose saves, so the second copy is told at start
// that the folder is taken, and by which process.
//
// The lock is an advisory lock (flock) on a file in the folder, held for as long as the object
// lives; the system releases it when the process ends in any way, so a crash never leaves the
// folder taken. A folder where no lock file can be made (read-only, full) is not taken by
// anyone: the settings store reports that case itself.
#pragma once

#include <filesystem>
#include <string>

namespace pb {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "running.lock";

    enum class State { Taken, HeldElsewhere, Unavailable };

    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }
    // The process that holds the folder, as it wrote itself into the lock file; 0 when unknown.
    long holder() const { return holder_; }
    // Why the lock file could not be made (state Unavailable).
    const std::string& why() const { return why_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    long holder_ = 0;
    std::string why_;
};

}  // namespace pb
