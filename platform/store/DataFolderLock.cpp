/*
 * Holds a data folder for one process through an exclusive flock on a file in it, which lasts as
 * long as the descriptor stays open, and leaves the process number there for others to read.
 */
#include "platform/store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace pb {

namespace fs = std::filesystem;

DataFolderLock::DataFolderLock(const fs::path& folder) {
    std::error_code ec;
    // The error is not looked at: without the folder, the open below fails and sets why_.
    fs::create_directories(folder, ec);
    const fs::path file = folder / kFileName;
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        why_ = std::strerror(errno);
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK) {
            state_ = State::HeldElsewhere;
            char buf[32] = {};
            const ssize_t n = ::pread(fd_, buf, sizeof buf - 1, 0);
            // The buffer's last byte stays zero, so strtol stops; an empty file gives holder 0.
            holder_ = n > 0 ? std::strtol(buf, nullptr, 10) : 0;
        } else {
            why_ = std::strerror(err);
        }
        ::close(fd_);
        fd_ = -1;
        return;
    }
    state_ = State::Taken;
    holder_ = static_cast<long>(::getpid());
    const std::string pid = std::to_string(holder_) + "\n";
    // The process number is only for the message of a second copy; failing to write it is harmless.
    if (::ftruncate(fd_, 0) == 0) (void)!::pwrite(fd_, pid.data(), pid.size(), 0);
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace pb
