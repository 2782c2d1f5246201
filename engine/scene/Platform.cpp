// The headless platform: a URL "opened" is written to the log.
#include "engine/scene/Platform.h"

#include "engine/base/Log.h"

namespace engine {

void HeadlessPlatform::openUrl(const std::string& url) { log_->write("open url: " + url); }

}  // namespace engine
