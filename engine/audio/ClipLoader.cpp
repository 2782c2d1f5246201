// The engine's clip loader.
#include "engine/audio/ClipLoader.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Resources.h"
#include "engine/audio/MidiClip.h"
#include "engine/audio/SoundFileClip.h"

namespace engine {

const std::vector<std::string>& clipExtensions() {
    static const std::vector<std::string> extensions = {".wav", ".flac", ".ogg", ".opus", ".mp3", ".mid"};
    return extensions;
}

// `audible` moves into the loader and is called at load time, so whatever it captures must stay
// alive as long as `resources` can still load clips.
void installClipLoader(Resources& resources, std::function<bool()> audible) {
    resources.setClipLoader([audible = std::move(audible)](const std::string& path,
                                                           Resources& res) -> std::shared_ptr<const AudioClip> {
        auto file = res.findFile(path, clipExtensions());
        // A missing file gives null without a log line; only a file that was found but gave no
        // clip is reported below.
        if (!file) return nullptr;
        std::string error;
        std::shared_ptr<const AudioClip> clip;
        // Asked afresh for each MIDI file; an empty `audible` counts as not heard.
        if (file->ends_with(".mid")) clip = MidiClip::load(path, *file, audible && audible(), error);
        else clip = SoundFileClip::load(path, *file, error);
        if (!clip) res.log().write("audio file will not decode: " + *file + " (" + error + ")");
        return clip;
    });
}

}  // namespace engine
