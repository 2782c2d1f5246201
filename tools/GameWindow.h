// The game in its window: the engine on the real audio device, the game's scenes, the windowed
// host's frames until the player closes the window or quits. Shared by `tapline` (play) and
// `tapline author`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/LaunchOptions.h"

struct GameWindowOptions {
    std::string assets;
    std::string dataDir;
    /// The game's start-up (authoring level, --out, the ad switch: with `adsOff`, as the
    /// runner's --ads off, scripted and measured runs see no advert come up at a random time).
    /// The window's adverts report from the provider's own thread, as real services do.
    LaunchOptions launch;
    /// Say on standard error when start-up ends ("tapline: status: menu") and each time a level
    /// is on the field waiting for its first tap ("tapline: status: ready"), for scripts that
    /// drive the window.
    bool statusLines = false;
    /// Stop after this many frames (measured runs and tests).
    std::optional<uint64_t> maxFrames;
    /// Print the run's figures at the end: launch to first frame, frame CPU times, draw calls,
    /// resident memory.
    bool stats = false;
};

/// Returns the exit status: 0 when the player closed the game, 1 when no window could open or
/// start-up failed (said on standard error).
int runGameWindow(const GameWindowOptions& options);
