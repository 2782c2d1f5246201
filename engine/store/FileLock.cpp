// The lock file's flock(2), taken on a descriptor this object owns.
#include "engine/store/FileLock.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

FileLock::Outcome FileLock::take(const std::string& file, bool wait) {
    if (fd_ >= 0) return Outcome::Taken;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    // O_NOFOLLOW: a planted link must not make us create or hold a file elsewhere.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error_ = "cannot open " + file + ": " + std::strerror(errno);
        return Outcome::Unusable;
    }
    int rc;
    do rc = ::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB));
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        bool busy = errno == EWOULDBLOCK;
        error_ = "cannot lock " + file + ": " + std::strerror(errno);
        ::close(fd);
        return busy ? Outcome::Busy : Outcome::Unusable;
    }
    fd_ = fd;
    return Outcome::Taken;
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
