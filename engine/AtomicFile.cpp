// Atomic replacement of a file through a synced temporary file and rename(2).
#include "engine/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string describe(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

bool writeAll(int fd, const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

void syncDirectory(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The old file stays reachable as the backup: a hard link costs no copy and is atomic; where
// links are not supported, a copy.
bool keepAsBackup(const fs::path& target, std::string& error) {
    std::error_code ec;
    if (!fs::exists(target, ec)) return true;
    fs::path backup = target.string() + ".bak";
    fs::remove(backup, ec);
    if (::link(target.c_str(), backup.c_str()) == 0) return true;
    if (!fs::copy_file(target, backup, fs::copy_options::overwrite_existing, ec)) {
        error = "cannot keep a backup as " + backup.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace

bool writeFileAtomic(const std::string& path, const std::string& text, bool keepBackup, std::string& error) {
    fs::path target(path);
    fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        error = "cannot create the directory " + dir.string() + ": " + ec.message();
        return false;
    }
    std::string tmp = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        error = describe("cannot create a temporary file in", dir.string());
        return false;
    }
    bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    if (!written) error = describe("cannot write", tmp);
    if (::close(fd) != 0 && written) {
        written = false;
        error = describe("cannot write", tmp);
    }
    // mkstemp makes the file private; a map or save is an ordinary file.
    if (written) ::chmod(tmp.c_str(), 0644);
    if (!written || (keepBackup && !keepAsBackup(target, error))) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        error = describe("cannot replace", path);
        ::unlink(tmp.c_str());
        return false;
    }
    syncDirectory(dir);
    return true;
}

}  // namespace engine
