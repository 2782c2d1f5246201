// How the engine turns a resource path into an audio clip: `Songs/<group>/<id>` or
// `Sounds/<name>` resolves to the first file found of path + .wav, .flac, .ogg, .opus, .mp3
// (read by libsndfile), then .mid (rendered by FluidSynth). A file that will not decode is said
// once in the log and gives no clip, as a missing file does.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Resources;

/// The extensions a clip's file is found by, in the order they are looked for.
const std::vector<std::string>& clipExtensions();

/// Installs the loader on `resources`. `audible` tells whether the output is heard, so MIDI
/// synthesisers are prepared only when they will play.
void installClipLoader(Resources& resources, std::function<bool()> audible);

}  // namespace engine
