// fork, a pipe for the child's answer, and waitpid.
#include "tools/FreshLaunch.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Forks a child, lets it run the work, and carries its answer back as raw bytes through a pipe.
// The reply callback writes the whole answer and ends the child with status 0, while the parent
// reads to the end of the pipe before it reaps the child. The answer counts only with that status,
// so a partly written one is dropped.
bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::optional<std::string> FreshLaunch::run(const std::function<void(const Reply&)>& work, std::string& error) {
    int fds[2];
    if (::pipe(fds) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return std::nullopt;
    }
    pid_t child = ::fork();
    if (child < 0) {
        error = std::string("cannot start a process: ") + std::strerror(errno);
        ::close(fds[0]);
        ::close(fds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(fds[0]);
        // NOTE: _exit, not exit: the parent's objects and exit handlers are the parent's to end.
        work([fd = fds[1]](const std::string& answer) { ::_exit(writeAll(fd, answer) ? 0 : 1); });
        ::_exit(1);
    }
    ::close(fds[1]);
    // read reports the end only once no process holds the write end, hence the parent's close just
    // above.
    std::string answer;
    char buffer[4096];
    for (;;) {
        // Reading comes before waitpid: a child whose answer is larger than the pipe holds would
        // otherwise block in write and never exit.
        ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        answer.append(buffer, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) {
        error = std::string("crashed (") + strsignal(WTERMSIG(status)) + ")";
        return std::nullopt;
    }
    // Work that returns without replying falls through to the child's _exit(1) and ends up here.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "ended without an answer";
        return std::nullopt;
    }
    return answer;
}
