/*
 * Runs a child program with its standard input on /dev/null and its output and error on two pipes,
 * then gathers text and exit status into a ProcessResult. The order matters: the parent gives up
 * its write ends, reads both pipes to their end, and only then waits for the child. A child that
 * cannot start, or that ends without an exit code, is reported through the failure text.
 */
#include "tools/narration/Subprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace pb::narration {
namespace {

// Both ends close themselves in the child; dup2 makes the child's copies inheritable.
struct Pipe {
    int fd[2] = {-1, -1};
    bool open() { return ::pipe2(fd, O_CLOEXEC) == 0; }
    void close(int end) {
        if (fd[end] >= 0) ::close(fd[end]);
        // -1 marks the end as closed, so an early close and the destructor's close do not hit the
        // same descriptor twice.
        fd[end] = -1;
    }
    ~Pipe() {
        close(0);
        close(1);
    }
};

// Reads both pipes together so that a child filling one of them never blocks.
void drain(Pipe& out, Pipe& err, ProcessResult& r) {
    pollfd fds[2] = {{out.fd[0], POLLIN, 0}, {err.fd[0], POLLIN, 0}};
    std::string* sinks[2] = {&r.out, &r.err};
    int open = 2;
    char buf[4096];
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // POLLHUP may arrive with data still in the pipe, so it leads to a read too; only a
            // read of 0 or a real error retires the pipe.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                sinks[i]->append(buf, static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                // poll skips entries with a negative descriptor.
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

}  // namespace

std::string ProcessResult::describe() const {
    std::string d = failure.empty() ? "exit " + std::to_string(exitCode) : failure;
    // Standard output stands in when the program wrote nothing to standard error.
    std::string text = err.empty() ? out : err;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (!text.empty()) d += ": " + text;
    return d;
}

ProcessResult runProcess(const std::vector<std::string>& argv) {
    ProcessResult r;
    if (argv.empty()) {
        r.failure = "no program given";
        return r;
    }
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    Pipe out, err;
    if (!out.open() || !err.open()) {
        r.failure = std::string("cannot make a pipe: ") + std::strerror(errno);
        return r;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out.fd[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err.fd[1], 2);
    pid_t pid = -1;
    const int rc = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent holds a write end, the pipe never reports its end and drain() would wait
    // forever.
    out.close(1);
    err.close(1);
    if (rc != 0) {
        r.failure = "cannot run " + argv[0] + ": " + std::strerror(rc);
        return r;
    }
    drain(out, err, r);

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            r.failure = std::string("lost the process: ") + std::strerror(errno);
            return r;
        }
    }
    if (WIFEXITED(status)) {
        r.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        r.failure = "ended by signal " + std::to_string(WTERMSIG(status));
    }
    return r;
}

}  // namespace pb::narration
