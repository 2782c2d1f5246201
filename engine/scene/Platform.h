// What a host (headless or windowed) provides besides frames: opening a URL, and hearing that
// the game wants to quit. The headless default writes the URL to the log.
#pragma once

#include <string>

namespace engine {

class Log;

class Platform {
public:
    virtual ~Platform() = default;
    virtual void openUrl(const std::string& url) = 0;

    /// The game asks to end (the player confirmed quitting); the windowed host closes after the
    /// current frame. Headless runs end with their script and ignore it.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    bool quitRequested_ = false;
};

class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(Log& log) : log_(&log) {}
    void openUrl(const std::string& url) override;

private:
    Log* log_;
};

}  // namespace engine
