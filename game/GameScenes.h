// The game's two scenes: the first scene, which hands over to "PlayGame", and "PlayGame", which
// holds the whole game. Each subsystem adds its objects to "PlayGame" through its builder.
#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

/// Registers the first scene ("Boot") and "PlayGame" with the engine.
void registerGameScenes(engine::Engine& engine);

/// The first scene's name: hosts load this one at launch.
inline constexpr const char* kFirstScene = "Boot";

// The parts of "PlayGame", each defined by its subsystem, called in this order.
void buildPresentation(engine::Scene& scene);   // presentation/: camera, backdrop layers, rate card, spinners
void buildPlayField(engine::Scene& scene);      // play/: the line's head, its effects, the heads-up objects
void buildAuthoringField(engine::Scene& scene); // maps/: the builder and its three containers, map placer
void buildAudio(engine::Scene& scene);          // audio/: song player and sound effects
void buildMenus(engine::Scene& scene);          // menus/: panels, group and song lists, loading screens
/// Last: points the play camera at the line's head and the builder, built after it.
void connectPresentation(engine::Scene& scene);
