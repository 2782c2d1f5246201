// The windowed game's platform services: URLs open in the desktop's browser (SDL_OpenURL).
#pragma once

#include "engine/scene/Platform.h"

namespace engine {

class SdlPlatform : public Platform {
public:
    explicit SdlPlatform(Log& log) : log_(&log) {}
    /// Opens the URL; a failure is written to the log and the game goes on.
    void openUrl(const std::string& url) override;

private:
    Log* log_;
};

}  // namespace engine
