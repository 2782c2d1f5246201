// A fresh temporary directory, removed with everything in it when this goes.
#pragma once

#include <string>

class TempDir {
public:
    /// Creates it under $TMPDIR (or /tmp); path() is empty when that fails.
    explicit TempDir(const std::string& prefix);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};
