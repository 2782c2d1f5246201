// The game's two scenes: the first scene, which hands over to "PlayGame", and "PlayGame", which
// holds the whole game. Each subsystem adds its objects to "PlayGame" through its builder.
#pragma once

#include "game/LaunchOptions.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

/// Registers the first scene ("Boot") and "PlayGame" with the engine; "PlayGame" is built for
/// the launch these options describe.
void registerGameScenes(engine::Engine& engine, const LaunchOptions& options);

/// The first scene's name: hosts load this one at launch.
inline constexpr const char* kFirstScene = "Boot";

// The parts of "PlayGame", each defined by its subsystem, called in this order.
void buildPresentation(engine::Scene& scene);   // presentation/: camera, backdrop layers, rate card, spinners
void buildPlayField(engine::Scene& scene);      // play/: the line's head, its effects, the heads-up objects
// Those given the launch's options take from them what concerns them (the boot loader's and the
// camera's authoring level, the saver's --out, the song player's audio offset).
void buildAuthoringField(engine::Scene& scene, const LaunchOptions& options = {}); // maps/: the builder and its three containers, map placer, saver
void buildAudio(engine::Scene& scene, const LaunchOptions& options = {});          // audio/: song player and sound effects
void buildMenus(engine::Scene& scene, const LaunchOptions& options = {});          // menus/: panels, group and song lists, loading screens
/// After the menus: the playback and the results' ButtonWatch, and the run recorder when the
/// launch keeps replays.
void buildReplays(engine::Scene& scene, const LaunchOptions& options = {});         // replay/
/// Last: points the play camera at the line's head and the builder, built after it.
void connectPresentation(engine::Scene& scene, const LaunchOptions& options = {});
