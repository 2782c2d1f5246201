// The game in its window: the engine on the real audio device, the game's scenes, the windowed
// host's frames until the player closes the window or quits. Shared by `tapline` (play) and
// `tapline author`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/host/RendererChoice.h"
#include "game/LaunchOptions.h"
#include "game/replay/Replay.h"

/// The progress store's setting of the renderer: 0 auto, 1 gpu, 2 software (--renderer wins).
inline constexpr const char* kRendererKey = "KEY RENDERER MOXEN";

struct GameWindowOptions {
    std::string assets;
    std::string dataDir;
    /// The game's start-up (authoring level, --out, the ad switch: with `adsOff`, as the
    /// runner's --ads off, scripted and measured runs see no advert come up at a random time).
    /// The window's adverts report from the provider's own thread, as real services do.
    LaunchOptions launch;
    /// Say on standard error when start-up ends ("tapline: status: menu"), each time a group's
    /// song list has come in ("tapline: status: songs"), each time a level is on the field
    /// waiting for its first tap ("tapline: status: ready"), when the results show ("tapline:
    /// status: results"), when a run pauses ("tapline: status: paused"), when the practice panel
    /// opens ("tapline: status: practice panel"), each time a practice sets off from tap node K
    /// ("tapline: status: practice K"), at each tap of a run the moment its judgement takes it
    /// for, in seconds of the steady clock (CLOCK_MONOTONIC), and the start of its frame's span
    /// ("tapline: status: tap 3 at 1234.567890 from 1234.560001"),
    /// and after a stall the time the frame left out and the frame's start ("tapline: status:
    /// dropped 0.153000 at 1234.567890": the game's clock, and every tap's moment with it, is
    /// that much later from then on), for scripts that drive the window.
    bool statusLines = false;
    /// The renderer; unset: the progress store's setting (kRendererKey), else auto.
    std::optional<engine::RendererChoice> renderer;
    /// Stop after this many frames (measured runs and tests).
    std::optional<uint64_t> maxFrames;
    /// Once start-up is over, start this run's level from its card and watch the run
    /// (`tapline replay`).
    std::optional<Replay> watch;
    /// Print the run's figures at the end: the renderer, launch to first frame, frame times and
    /// CPU times (the main thread's and the whole process's), draw calls, resident memory.
    bool stats = false;
};

/// Returns the exit status: 0 when the player closed the game, 1 when no window could open or
/// start-up failed, or the run to watch could not be started (said on standard error).
int runGameWindow(const GameWindowOptions& options);
