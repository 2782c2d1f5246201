// The persistent settings store on SQLite: one table of integers by text key, written through
// prepared statements, each write committed and synced before it returns. A damaged file is
// renamed aside (with its journal files) so the player's only copy is never overwritten; when
// the disk cannot be used at all, the store keeps its values in memory for the session; writes
// the disk refuses later (a full disk) are kept in memory and tried again.
#include "engine/store/SettingsStore.h"

#include "engine/base/Log.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace engine {

namespace {

constexpr const char* kFileName = "progress.db";

// A file that is not a usable store of ours, as opposed to a disk we cannot use.
bool isDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_SCHEMA ||
           primary == SQLITE_ERROR;
}

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Renames from to to, failing with EEXIST rather than replacing an existing file.
bool renameNoReplace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL) return false;
    // NOTE: some file systems lack RENAME_NOREPLACE; a check before renaming is the best left.
    if (access(to.c_str(), F_OK) == 0) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// Moves a damaged store and its journal files to a name no earlier copy has. Returns the new
// name, or "" with errno set when the file could not be moved.
std::string moveAside(const std::string& path) {
    std::string stamp = path + ".damaged-" + utcStamp();
    std::string aside = stamp;
    for (int n = 1; !renameNoReplace(path, aside); ++n) {
        if (errno != EEXIST) return "";
        aside = stamp + "-" + std::to_string(n);
    }
    // Left behind, the journal files would be replayed into the new store.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) renameNoReplace(path + suffix, aside + suffix);
    return aside;
}

// What a player is told the trouble is: SQLite names a full disk only when a write runs out of
// room, while opening on a full disk fails as an I/O error.
std::string troubleOf(int code, const std::string& dir) {
    struct statvfs disk {};
    if ((code & 0xff) == SQLITE_FULL ||
        (::statvfs(dir.c_str(), &disk) == 0 && disk.f_bavail * disk.f_frsize < 64 * 1024))
        return "the disk is full";
    if ((code & 0xff) == SQLITE_READONLY) return "the data directory is read-only";
    return "the disk refuses to write";
}

}  // namespace

struct SettingsStore::Db {
    sqlite3* conn = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* list = nullptr;
    // While the file cannot be opened: what it held when last read (empty when it could not
    // be read at all), and whether opening it again may write to it (only when it was read, so
    // that values made up from an empty store never overwrite the player's).
    std::map<std::string, int32_t> memory;
    bool reopen = false;
    // Writes the disk has not taken, with their newest values: read before the file, and
    // written by the next write or retry that the disk takes.
    std::map<std::string, int32_t> pending;
    // Why the last open step failed (SQLite's code and message).
    int failCode = SQLITE_OK;
    std::string failText;

    ~Db() { close(); }

    void close() {
        sqlite3_finalize(get);
        sqlite3_finalize(set);
        sqlite3_finalize(list);
        sqlite3_close(conn);
        get = set = list = nullptr;
        conn = nullptr;
    }

    bool fail(int code) {
        failCode = code;
        failText = conn ? sqlite3_errmsg(conn) : sqlite3_errstr(code);
        return false;
    }

    // Runs one statement that takes no values, expecting at most one text row equal to expect.
    bool run(const char* sql, const char* expect = nullptr) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(conn, sql, -1, &stmt, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        rc = sqlite3_step(stmt);
        bool ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
        if (ok && expect) {
            const unsigned char* text = rc == SQLITE_ROW ? sqlite3_column_text(stmt, 0) : nullptr;
            if (!text || std::string(reinterpret_cast<const char*>(text)) != expect) {
                failCode = SQLITE_CORRUPT;
                failText = std::string(sql) + " gave " +
                           (text ? reinterpret_cast<const char*>(text) : "nothing");
                ok = false;
            }
        } else if (!ok) {
            fail(rc);
        }
        sqlite3_finalize(stmt);
        return ok;
    }

    bool prepare(const char* sql, sqlite3_stmt** stmt) {
        int rc = sqlite3_prepare_v2(conn, sql, -1, stmt, nullptr);
        return rc == SQLITE_OK || fail(rc);
    }

    bool open(const std::string& path) {
        failCode = SQLITE_OK;
        int rc = sqlite3_open_v2(path.c_str(), &conn, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        sqlite3_extended_result_codes(conn, 1);
        // Another copy of the game may hold the file for a moment.
        sqlite3_busy_timeout(conn, 2000);
        // NOTE: WAL with synchronous=FULL syncs the log on every commit, so a write is durable
        // when it returns; it costs one sync a write where the rollback journal costs several.
        // Where WAL is refused SQLite keeps its rollback journal, just as durable with FULL.
        // NOTE: integrity_check, not quick_check: quick_check passes a key index that is out of
        // step with its table, and writes to such a file do not read back. The store is small,
        // so the full check costs little.
        return run("PRAGMA integrity_check", "ok") && run("PRAGMA journal_mode=WAL") &&
               run("PRAGMA synchronous=FULL") &&
               // NOTE: left to SQLite's defaults the log grows by a few KB a write up to 1 000
               // pages (4 MB) before it is folded into the file, and never shrinks: enough to
               // fill a nearly full disk in one session. Folded every 16 pages, it is cut back
               // to 64 KB each time it starts over.
               run("PRAGMA wal_autocheckpoint=16") && run("PRAGMA journal_size_limit=65536") &&
               run("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value INTEGER)") &&
               prepare("SELECT value FROM settings WHERE key = ?1", &get) &&
               prepare("INSERT INTO settings (key, value) VALUES (?1, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                       &set) &&
               prepare("SELECT key, value FROM settings ORDER BY key", &list);
    }

    // Opens the store, moving a damaged file aside first. Returns why the disk cannot be used, or "".
    std::string start(const std::string& dir, const std::string& path, Log& log) {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec) return "cannot create " + dir + " (" + ec.message() + ")";
        if (open(path)) return "";
        close();
        if (!isDamage(failCode)) return "cannot open " + path + " (" + failText + ")";
        std::string reason = failText;
        std::string aside = moveAside(path);
        if (aside.empty()) {
            return path + " is damaged (" + reason + ") and cannot be moved aside (" + std::strerror(errno) +
                   "), so it is left untouched";
        }
        log.write("settings store: " + path + " is damaged (" + reason + "); moved it aside to " + aside +
                  " and starting from an empty store");
        if (open(path)) return "";
        return "cannot open a new " + path + " (" + failText + ")";
    }

    // Writes every pending value in one transaction. Returns SQLite's code of the failure, or SQLITE_OK.
    int flush() {
        int rc = sqlite3_exec(conn, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (auto it = pending.begin(); rc == SQLITE_OK && it != pending.end(); ++it) {
            sqlite3_bind_text(set, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(set, 2, it->second);
            rc = sqlite3_step(set);
            sqlite3_reset(set);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        if (rc == SQLITE_OK) rc = sqlite3_exec(conn, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            if (!sqlite3_get_autocommit(conn)) sqlite3_exec(conn, "ROLLBACK", nullptr, nullptr, nullptr);
            return rc;
        }
        pending.clear();
        return SQLITE_OK;
    }

    // What the file holds, read without writing anything beside it (no log, no shared memory:
    // on a full disk SQLite cannot make them). False when it cannot be read.
    bool snapshot(const std::string& path) {
        std::string uri = "file:" + path + "?immutable=1";
        if (sqlite3_open_v2(uri.c_str(), &conn, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK ||
            !prepare("SELECT key, value FROM settings ORDER BY key", &list)) {
            close();
            return false;
        }
        memory = readAll();
        close();
        return true;
    }

    std::map<std::string, int32_t> readAll() {
        std::map<std::string, int32_t> values;
        while (sqlite3_step(list) == SQLITE_ROW) {
            const unsigned char* key = sqlite3_column_text(list, 0);
            values[key ? reinterpret_cast<const char*>(key) : ""] = sqlite3_column_int(list, 1);
        }
        sqlite3_reset(list);
        return values;
    }
};

SettingsStore::SettingsStore(const std::string& dir, Log& log)
    : db_(std::make_unique<Db>()), path_((std::filesystem::path(dir) / kFileName).string()), log_(&log) {
    std::string problem = db_->start(dir, path_, log);
    if (problem.empty()) return;
    int code = db_->failCode;
    db_->close();
    std::error_code ec;
    db_->reopen = std::filesystem::exists(path_, ec) && db_->snapshot(path_);
    unsaved_ = db_->reopen ? troubleOf(code, dir) : "the data directory cannot be used";
    log_->write("settings store: " + problem +
                (db_->reopen ? "; the progress it holds is shown, and new progress is kept in memory and written as "
                               "soon as the disk takes it"
                             : "; progress is kept in memory for this session only"));
}

SettingsStore::~SettingsStore() {
    if (!db_->pending.empty()) retry();
}

int32_t SettingsStore::getInt(const std::string& key) const {
    if (auto it = db_->pending.find(key); it != db_->pending.end()) return it->second;
    if (!db_->conn) {
        auto it = db_->memory.find(key);
        return it == db_->memory.end() ? 0 : it->second;
    }
    sqlite3_bind_text(db_->get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int32_t value = sqlite3_step(db_->get) == SQLITE_ROW ? sqlite3_column_int(db_->get, 0) : 0;
    sqlite3_reset(db_->get);
    return value;
}

bool SettingsStore::has(const std::string& key) const {
    if (db_->pending.count(key)) return true;
    if (!db_->conn) return db_->memory.count(key) != 0;
    sqlite3_bind_text(db_->get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bool found = sqlite3_step(db_->get) == SQLITE_ROW;
    sqlite3_reset(db_->get);
    return found;
}

void SettingsStore::setInt(const std::string& key, int32_t value) {
    db_->pending[key] = value;
    retry();
}

bool SettingsStore::retry() {
    if (db_->pending.empty() && db_->conn) return true;
    if (!db_->conn) {
        if (!db_->reopen) return false;
        if (!db_->open(path_)) {
            const int code = db_->failCode;
            db_->close();
            unsaved_ = troubleOf(code, std::filesystem::path(path_).parent_path().string());
            return false;
        }
        db_->memory.clear();
    }
    int rc = db_->flush();
    if (rc == SQLITE_OK) {
        if (!unsaved_.empty()) log_->write("settings store: " + path_ + " takes writes again; all progress is saved");
        unsaved_.clear();
        return true;
    }
    if (unsaved_.empty())
        log_->write("settings store: cannot write " + path_ + " (" + sqlite3_errmsg(db_->conn) +
                    "); progress is kept in memory and written as soon as the disk takes it");
    unsaved_ = troubleOf(rc, std::filesystem::path(path_).parent_path().string());
    return false;
}

std::map<std::string, int32_t> SettingsStore::all() const {
    auto values = db_->conn ? db_->readAll() : db_->memory;
    for (const auto& [key, value] : db_->pending) values[key] = value;
    return values;
}

std::string defaultDataDir() {
    // Relative XDG paths are invalid by the XDG rules and are ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return (std::filesystem::path(xdg) / "tapline").string();
    std::string home;
    if (const char* env = std::getenv("HOME"); env && env[0]) {
        home = env;
    } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) {
        home = pw->pw_dir;
    }
    return (std::filesystem::path(home) / ".local" / "share" / "tapline").string();
}

}  // namespace engine
