// SDL's URL opener.
#include "engine/host/SdlPlatform.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace engine {

void SdlPlatform::openUrl(const std::string& url) {
    // Zero means only that SDL launched a handler, not that the page has opened.
    if (SDL_OpenURL(url.c_str()) != 0) log_->write("cannot open " + url + ": " + SDL_GetError());
}

}  // namespace engine
