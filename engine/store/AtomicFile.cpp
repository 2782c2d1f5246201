// Atomic replacement of a file through a synced temporary file and rename(2).
#include "engine/store/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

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

// The temporary files that earlier writes of this target left when they were killed before
// their rename: whole copies nothing will ever read.
// NOTE: a write of the same file by another process at this very moment would lose its
// temporary file and fail; the game writes each of its files from one process.
void removeLeftTemporaries(const fs::path& dir, const std::string& prefix) {
    std::error_code ec;
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() == prefix.size() + 6 && name.starts_with(prefix) && entry.is_regular_file(ec))
            left.push_back(entry.path());
    }
    for (const fs::path& file : left) ::unlink(file.c_str());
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
    const std::string prefix = "." + target.filename().string() + ".";
    removeLeftTemporaries(dir, prefix);
    std::string tmp = (dir / (prefix + "XXXXXX")).string();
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

void syncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace engine
