// The options of one `tapline sim` run, as read from its command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/LevelRef.h"

struct SimOptions {
    std::string assets;                  ///< asset root (resolved)
    std::string dataDir;                 ///< empty: a fresh temporary directory, removed at exit
    int fps = 60;
    uint32_t seed = 1;
    std::optional<LevelRef> author;      ///< --author GROUP:INDEX
    std::optional<LevelRef> play;        ///< --play GROUP:ID
    std::optional<std::string> ads;      ///< --ads fill|fail|off; unset: the provider's default (fill)
    std::optional<int> adDelay;          ///< --ad-delay FRAMES; unset: the provider's default (30)
    bool stats = false;                  ///< --stats: the dump's `engine` member
    std::optional<int> audioOffset;      ///< --audio-offset MS; unset: the progress store's
    int shotWidth = 720, shotHeight = 1280;   ///< --shot-size WxH: shots as in a window of that size
    bool shotOpenGl = false;             ///< --shot-renderer opengl: shots drawn by SDL's OpenGL renderer
    /// --frame-times MS,...: frames last these milliseconds in turn, in place of 1/fps.
    std::vector<float> frameTimesMs;
    std::string record;                  ///< --record FILE: the run from Ready on, written at the end
    std::string replay;                  ///< --replay FILE: play that recorded run back
    bool keepReplays = false;            ///< --keep-replays: record and keep every run as the window does
    std::string mapOut;                  ///< `tapline author --out FILE`; empty: the level's own map file
    bool saveKeyFails = false;           ///< headless `tapline author`: a save refused by the S key
                                         ///< fails the script as `save` does
};
