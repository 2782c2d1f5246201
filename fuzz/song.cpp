// Fuzz target: a song file a player brings, found at a level's song path and played to its end
// (a few seconds at most) through the clip loader, as the song player does. The first byte picks
// the file's extension, so every decoder is reached; the rest is the file.
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "FuzzFiles.h"
#include "engine/base/Log.h"
#include "engine/scene/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipLoader.h"

namespace {

const char* const kExtensions[] = {".wav", ".flac", ".ogg", ".opus", ".mp3", ".mid"};
// Enough to walk into the body of any file; longer songs are not read further.
constexpr size_t kMaxFrames = 44100 * 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    fuzz::clearScratch();
    const char* extension = kExtensions[data[0] % std::size(kExtensions)];
    fuzz::writeScratch(std::string("Songs/1/1") + extension, data + 1, size - 1);

    engine::Log log;
    engine::Resources resources(log);
    resources.setRoots({fuzz::scratchDir()});
    engine::installClipLoader(resources, [] { return false; });
    auto clip = resources.loadClip("Songs/1/1");
    if (!clip) return 0;
    auto stream = clip->open();
    while (!stream->ready()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::vector<float> block(2 * 1024);
    for (size_t frames = 0; frames < kMaxFrames;) {
        size_t got = stream->read(block.data(), 1024);
        if (got == 0) break;
        frames += got;
    }
    stream->close();
    return 0;
}
