// The game's one start-up, shared by the window, `tapline sim` and every tool: the advertising
// provider and switch the options ask for, the game's scenes, the first scene. The callers
// differ only in the host that then runs the frames.
#pragma once

#include <optional>
#include <string>

#include "game/LaunchOptions.h"

namespace engine {
class Engine;
}

/// Starts the game on a fresh engine (nothing loaded yet). Returns why not: authoring mode
/// asked for a list position its group does not have.
std::optional<std::string> startGame(engine::Engine& engine, const LaunchOptions& options);
