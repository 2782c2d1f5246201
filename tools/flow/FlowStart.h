// Entering authoring mode or a run from the command line (`tapline sim --author / --play`,
// `tapline author`) through the game's own path: authoring through the boot loader (asked for
// by the launch's options), a run through the group card and the song card's PlayNow and the
// loading screen.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

/// Once the first scene is loaded, in a launch asked for authoring mode: runs frames with `step` until the
/// boot loader of "PlayGame" has handed the level to the line builder (its first frame).
std::optional<std::string> awaitBootAuthoring(engine::Engine& engine, const std::function<void()>& step);

/// Once the first scene is loaded: runs frames with `step` until start-up is over, opens the
/// group as its card does, starts level `id` as its song card's PlayNow does, and runs frames
/// until the loading screen has handed the run over (Ready: waiting for its first tap).
/// Returns why not (no such level, start-up or loading never ended).
std::optional<std::string> startLevelFromCard(engine::Engine& engine, int group, int id,
                                              const std::function<void()>& step);
