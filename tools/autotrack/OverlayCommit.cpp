// The overlay's all-or-nothing change. The file a move replaces is kept as a hard link beside it
// until every move has succeeded, so putting it back is one more rename.
#include "tools/autotrack/OverlayCommit.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace autotrack {
namespace {

namespace fs = std::filesystem;

struct Move {
    fs::path target, kept;
    bool replaced = false;
};

void syncDirectory(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void undo(const std::vector<Move>& done) {
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
        if (it->replaced) ::rename(it->kept.c_str(), it->target.c_str());
        else ::unlink(it->target.c_str());
        syncDirectory(it->target.parent_path());
    }
}

}  // namespace

bool OverlayCommit::commit(std::string& error) {
    std::vector<Move> done;
    for (const std::string& relative : files_) {
        Move m;
        m.target = fs::path(overlay_) / relative;
        m.kept = m.target.string() + ".replaced";
        const fs::path from = fs::path(staged_) / relative;
        std::error_code ec;
        fs::create_directories(m.target.parent_path(), ec);
        if (ec) {
            error = "cannot create " + m.target.parent_path().string() + ": " + ec.message();
            undo(done);
            return false;
        }
        ::unlink(m.kept.c_str());
        m.replaced = ::link(m.target.c_str(), m.kept.c_str()) == 0;
        if (!m.replaced && errno != ENOENT) {
            error = "cannot keep " + m.target.string() + " while it is replaced: " + std::strerror(errno);
            undo(done);
            return false;
        }
        if (::rename(from.c_str(), m.target.c_str()) != 0) {
            error = "cannot move " + relative + " into " + overlay_ + ": " + std::strerror(errno);
            if (m.replaced) ::unlink(m.kept.c_str());
            undo(done);
            return false;
        }
        syncDirectory(m.target.parent_path());
        done.push_back(m);
    }
    for (const Move& m : done)
        if (m.replaced) ::unlink(m.kept.c_str());
    for (const std::string& relative : stale_) {
        std::error_code ec;
        fs::remove(fs::path(overlay_) / relative, ec);
    }
    return true;
}

}  // namespace autotrack
