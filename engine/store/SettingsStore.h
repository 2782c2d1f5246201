// The persistent settings store: signed 32-bit integers by text key, on SQLite. A missing key
// reads 0. Every write is durable when it returns (a crash or kill at any moment leaves the last
// completed write readable). Prepared statements only. A damaged database file is moved aside
// under a new name, the log says so, and the store starts empty. A write the disk refuses (a
// full disk) is kept in memory, read back as written, and tried again with every later write and
// retry(); unsaved() says, while any is waiting, why.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Log;

class SettingsStore {
public:
    /// Opens (or creates) `dir`/progress.db, creating dir if needed.
    SettingsStore(const std::string& dir, Log& log);
    ~SettingsStore();

    int32_t getInt(const std::string& key) const;
    void setInt(const std::string& key, int32_t value);
    bool has(const std::string& key) const;
    /// Every key with its value, in key order (the dump's `store`).
    std::map<std::string, int32_t> all() const;
    /// Writes again what the disk refused; true when everything written is kept on disk.
    bool retry();
    /// Empty while everything written is kept on disk; otherwise why not, for the player
    /// ("the disk is full").
    const std::string& unsaved() const { return unsaved_; }
    const std::string& path() const { return path_; }

private:
    struct Db;
    std::unique_ptr<Db> db_;
    std::string path_;
    Log* log_;
    std::string unsaved_;
};

/// The user's data directory: $XDG_DATA_HOME/tapline, or ~/.local/share/tapline.
std::string defaultDataDir();

}  // namespace engine
