// What a host (headless or windowed) provides besides frames: opening a URL. The headless
// default writes the URL to the log.
#pragma once

#include <string>

namespace engine {

class Log;

class Platform {
public:
    virtual ~Platform() = default;
    virtual void openUrl(const std::string& url) = 0;
};

class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(Log& log) : log_(&log) {}
    void openUrl(const std::string& url) override;

private:
    Log* log_;
};

}  // namespace engine
