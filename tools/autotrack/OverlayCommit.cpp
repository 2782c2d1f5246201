// The overlay's all-or-nothing change. The file a move replaces is kept as a hard link beside it
// until every move has succeeded, so putting it back is one more rename. A journal in the overlay
// names the files while they move: its removal is the moment the change is made, and a change
// cut short by a crash is undone from it by recover().
#include "tools/autotrack/OverlayCommit.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

#include "engine/AtomicFile.h"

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

fs::path journalOf(const std::string& overlay) { return fs::path(overlay) / ".commit-journal"; }

}  // namespace

void OverlayCommit::recover(const std::string& overlayRoot) {
    std::ifstream journal(journalOf(overlayRoot));
    if (!journal) return;
    std::vector<Move> moved;
    for (std::string kind, relative; journal >> kind && std::getline(journal >> std::ws, relative);) {
        Move m;
        m.target = fs::path(overlayRoot) / relative;
        m.kept = m.target.string() + ".replaced";
        std::error_code ec;
        m.replaced = kind == "replaced";
        // A replaced file not yet kept aside was never moved over.
        if (!m.replaced || fs::exists(m.kept, ec)) moved.push_back(m);
    }
    undo(moved);
    ::unlink(journalOf(overlayRoot).c_str());
    syncDirectory(overlayRoot);
}

bool OverlayCommit::commit(std::string& error) {
    std::string journal;
    for (const std::string& relative : files_) {
        std::error_code ec;
        journal += (fs::exists(fs::path(overlay_) / relative, ec) ? "replaced " : "new ") + relative + "\n";
    }
    if (!engine::writeFileAtomic(journalOf(overlay_).string(), journal, false, error)) return false;
    std::vector<Move> done;
    auto fail = [&] {
        undo(done);
        ::unlink(journalOf(overlay_).c_str());
        return false;
    };
    for (const std::string& relative : files_) {
        Move m;
        m.target = fs::path(overlay_) / relative;
        m.kept = m.target.string() + ".replaced";
        const fs::path from = fs::path(staged_) / relative;
        std::error_code ec;
        fs::create_directories(m.target.parent_path(), ec);
        if (ec) {
            error = "cannot create " + m.target.parent_path().string() + ": " + ec.message();
            return fail();
        }
        ::unlink(m.kept.c_str());
        m.replaced = ::link(m.target.c_str(), m.kept.c_str()) == 0;
        if (!m.replaced && errno != ENOENT) {
            error = "cannot keep " + m.target.string() + " while it is replaced: " + std::strerror(errno);
            return fail();
        }
        if (::rename(from.c_str(), m.target.c_str()) != 0) {
            error = "cannot move " + relative + " into " + overlay_ + ": " + std::strerror(errno);
            if (m.replaced) ::unlink(m.kept.c_str());
            return fail();
        }
        syncDirectory(m.target.parent_path());
        done.push_back(m);
    }
    ::unlink(journalOf(overlay_).c_str());
    syncDirectory(overlay_);
    for (const Move& m : done)
        if (m.replaced) ::unlink(m.kept.c_str());
    for (const std::string& relative : stale_) {
        std::error_code ec;
        fs::remove(fs::path(overlay_) / relative, ec);
    }
    return true;
}

}  // namespace autotrack
