// The headless platform: a URL "opened" is written to the log.
#include "engine/Platform.h"

#include "engine/Log.h"

namespace engine {

void HeadlessPlatform::openUrl(const std::string& url) { log_->write("open url: " + url); }

}  // namespace engine
