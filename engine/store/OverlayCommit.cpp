// The overlay's all-or-nothing change. The file a move replaces, and a file the change removes,
// are kept as "<path>.replaced" until every step has succeeded, so putting them back is one more
// rename. A journal in the overlay names the files while they move: its removal is the moment the
// change is made, and a change cut short by a crash is undone from it by recover().
#include "engine/store/OverlayCommit.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/store/AtomicFile.h"
#include "engine/store/FileLock.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kReplaced = ".replaced";

// One planned file change. The kept path is the target plus ".replaced", in the same folder, so
// putting a file back is a plain rename.
struct Step {
    enum Kind { New, Replaced, Stale } kind;
    fs::path target, kept;
};

// These words are the journal's format, written by commit() and matched by recover(); changing one
// makes recover() refuse a journal left from before.
const char* nameOf(Step::Kind kind) { return kind == Step::New ? "new" : kind == Step::Replaced ? "replaced" : "stale"; }

bool lexists(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Puts back, newest first, what the steps changed.
void undo(const std::vector<Step>& done) {
    // A second run does no harm: unlinking a new file that is already gone just fails, and a kept
    // copy already renamed back is skipped.
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
        if (it->kind == Step::New) ::unlink(it->target.c_str());
        else if (lexists(it->kept)) ::rename(it->kept.c_str(), it->target.c_str());
        syncDirectory(it->target.parent_path());
    }
}

fs::path journalOf(const std::string& overlay) { return fs::path(overlay) / ".commit-journal"; }

// The kept copies a finished change did not get to remove: in no place the game reads, but
// whole songs' worth of space.
void removeKeptCopies(const std::string& overlay) {
    std::error_code ec;
    std::vector<fs::path> kept;
    for (fs::recursive_directory_iterator it(overlay, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() > std::strlen(kReplaced) && name.ends_with(kReplaced) && !it->is_directory(ec))
            kept.push_back(it->path());
    }
    for (const fs::path& file : kept) ::unlink(file.c_str());
}

}  // namespace

std::optional<std::string> OverlayCommit::outside(const std::string& root, const std::string& relative) {
    if (relative.empty() || relative.front() == '/') return "'" + relative + "' is not a path inside " + root;
    fs::path at(root);
    std::stringstream parts(relative);
    std::vector<std::string> names;
    for (std::string part; std::getline(parts, part, '/');) names.push_back(part);
    // getline yields no empty part after a final slash: "songs/" gives only "songs", so the empty
    // name is added by hand.
    if (relative.back() == '/') names.push_back("");
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty() || names[i] == "." || names[i] == "..")
            return "'" + relative + "' leads outside " + root;
        at /= names[i];
        // The last part may itself be a link: rename, unlink and Linux's link act on the link, not
        // on what it points to.
        if (i + 1 == names.size()) break;
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0) break;  // the rest is made by us, as plain folders
        if (S_ISLNK(st.st_mode)) return at.string() + " is a symbolic link, which could lead outside " + root;
    }
    return std::nullopt;
}

std::string OverlayCommit::lockFile(const std::string& dataDir) { return (fs::path(dataDir) / "overlay.lock").string(); }

bool OverlayCommit::recover(const std::string& overlayRoot, std::string& error) {
    const fs::path journalFile = journalOf(overlayRoot);
    std::ifstream journal(journalFile);
    if (journal) {
        // The whole journal is read and checked before anything is undone, so one bad line leaves
        // every file alone.
        std::vector<Step> steps;
        for (std::string line; std::getline(journal, line);) {
            if (line.empty()) continue;
            const size_t space = line.find(' ');
            const std::string kind = line.substr(0, space), relative = space == std::string::npos ? "" : line.substr(space + 1);
            // An unknown word falls through to Stale and is caught by the next test: "moved"
            // differs from "stale". A line without a space gets an empty path, which outside()
            // refuses.
            const Step::Kind k = kind == "new" ? Step::New : kind == "replaced" ? Step::Replaced : Step::Stale;
            if (kind != nameOf(k)) {
                error = journalFile.string() + " is not a journal of ours (a line '" + line + "'); nothing was undone from it";
                return false;
            }
            if (auto why = outside(overlayRoot, relative)) {
                error = journalFile.string() + " names a file outside the overlay: " + *why + "; nothing was undone from it";
                return false;
            }
            Step s{k, fs::path(overlayRoot) / relative, {}};
            s.kept = s.target.string() + kReplaced;
            // A file not yet kept aside was never moved over or removed.
            if (k == Step::New || lexists(s.kept)) steps.push_back(s);
        }
        // The journal goes only after the undo, so a crash during recovery leaves it for the next
        // recovery to repeat.
        undo(steps);
        ::unlink(journalFile.c_str());
        syncDirectory(overlayRoot);
    }
    // Runs without a journal too: a change that died just after removing its journal counts as
    // made, and only its kept copies remain.
    removeKeptCopies(overlayRoot);
    return true;
}

// Plans and checks the steps, writes the journal, carries the steps out, then removes the journal.
// It takes no lock itself; the caller must hold the one on lockFile().
bool OverlayCommit::commit(std::string& error) {
    std::vector<Step> steps;
    for (const auto* list : {&files_, &stale_})
        for (const std::string& relative : *list) {
            if (auto why = outside(overlay_, relative)) {
                error = "cannot change " + relative + " in the overlay: " + *why;
                return false;
            }
            Step s{Step::New, fs::path(overlay_) / relative, {}};
            s.kept = s.target.string() + kReplaced;
            if (list == &stale_) {
                if (!lexists(s.target)) continue;
                s.kind = Step::Stale;
            } else if (lexists(s.target)) {
                s.kind = Step::Replaced;
            }
            steps.push_back(s);
        }
    std::string journal;
    // One line a step, such as "replaced songs/a.ogg", with the path relative to the overlay
    // because recover() joins it to its root.
    for (const Step& s : steps) journal += std::string(nameOf(s.kind)) + " " + s.target.lexically_relative(overlay_).string() + "\n";
    // The journal must be on disk before the first file moves, or a crash would leave changes that
    // recover() cannot undo.
    if (!writeFileAtomic(journalOf(overlay_).string(), journal, false, error)) return false;
    std::vector<Step> done;
    auto fail = [&] {
        undo(done);
        ::unlink(journalOf(overlay_).c_str());
        return false;
    };
    // Called once a step has fully succeeded. fail() undoes just the steps recorded here, so a
    // step that fails half-way must clean up after itself.
    auto step = [&](const Step& s) {
        done.push_back(s);
        syncDirectory(s.target.parent_path());
        if (afterEachStep) afterEachStep();
    };
    for (const Step& s : steps) {
        ::unlink(s.kept.c_str());
        if (s.kind == Step::Stale) {
            if (::rename(s.target.c_str(), s.kept.c_str()) != 0) {
                error = "cannot remove " + s.target.string() + ": " + std::strerror(errno);
                return fail();
            }
            step(s);
            continue;
        }
        const fs::path from = fs::path(staged_) / s.target.lexically_relative(overlay_);
        std::error_code ec;
        fs::create_directories(s.target.parent_path(), ec);
        if (ec) {
            error = "cannot create " + s.target.parent_path().string() + ": " + ec.message();
            return fail();
        }
        // A link rather than a rename, so the target name is never missing: it holds the old file
        // until the rename below swaps in the new one.
        if (s.kind == Step::Replaced && ::link(s.target.c_str(), s.kept.c_str()) != 0) {
            error = "cannot keep " + s.target.string() + " while it is replaced: " + std::strerror(errno);
            return fail();
        }
        if (::rename(from.c_str(), s.target.c_str()) != 0) {
            error = "cannot move " + from.string() + " into " + overlay_ + ": " + std::strerror(errno);
            // This step is not in done yet and the target is still the old file, so just its
            // second name is dropped.
            if (s.kind == Step::Replaced) ::unlink(s.kept.c_str());
            return fail();
        }
        step(s);
    }
    ::unlink(journalOf(overlay_).c_str());
    // Synced before the kept copies go: if a power cut brought the journal back after that,
    // recover() would delete the new files but could not restore the replaced ones.
    syncDirectory(overlay_);
    if (afterEachStep) afterEachStep();
    for (const Step& s : done)
        if (s.kind != Step::New) ::unlink(s.kept.c_str());
    return true;
}

std::optional<std::string> readyOverlay(const std::string& dataDir, std::string& error) {
    const std::string overlay = (fs::path(dataDir) / "overlay").string();
    std::error_code ec;
    if (!fs::is_directory(overlay, ec)) return std::nullopt;
    FileLock lock;
    // Waits, since recover() would take the journal of a change still running for one cut short,
    // and undo it.
    lock.take(OverlayCommit::lockFile(dataDir), true);
    if (!OverlayCommit::recover(overlay, error)) return std::nullopt;
    return overlay;
}

}  // namespace engine
