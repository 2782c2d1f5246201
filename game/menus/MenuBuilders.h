// The parts of the menus in "PlayGame", one builder per panel, put together by buildMenus
// (MenusBuilder.cpp). Each builder creates its panel under `parent`, names every object a
// behaviour's field refers to after that field, and wires the fields it creates.
#pragma once

#include <optional>

#include "game/LaunchOptions.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

class BackKey;
class GameManager;
class LoadOnGameManager;
class PauseManager;
class PracticePanel;

// Panels sit in front of the song cards (world z -2): lower z is nearer. The play field's
// heads-up objects lie behind the menu's backdrops (z 1): a level is put on the field while the
// menu is still up, and nothing of it may show until the loading cover hides the menu.
inline constexpr float kPlayHudDepth = 2;
inline constexpr float kGroupListDepth = -5;
inline constexpr float kPanelDepth = -10;
// Panels that cover the header (settings, help, the calibration screen): in front of it, so that
// their scrim dims it and takes the presses on its buttons.
inline constexpr float kCoverDepth = -12;
inline constexpr float kOverlayDepth = -15;
inline constexpr float kLoadingDepth = -20;
inline constexpr float kBootDepth = -30;
// In front of everything, the advertising service's panel included.
inline constexpr float kNoticeDepth = -110;

/// The header (back and settings buttons) and the diamond bar MENUGEM.
void buildHeader(engine::Scene& scene, engine::SceneObject* parent, GameManager& gm, LoadOnGameManager& menu);
/// The group list: adopts the presentation's GROUPLEVEL and adds nine group cards.
void buildGroupList(engine::Scene& scene, engine::SceneObject* parent, GameManager& gm, LoadOnGameManager& menu);
/// The song list MEMUGAME: backdrop, scroll area, Content, textEnd, the card templates.
void buildSongList(engine::Scene& scene, engine::SceneObject* parent, LoadOnGameManager& menu);
/// SETTING and HELP.
void buildSettings(engine::Scene& scene, engine::SceneObject* parent, GameManager& gm);
/// The results panel ENDGAME.
void buildResults(engine::Scene& scene, engine::SceneObject* parent, GameManager& gm);
/// The add-diamond panel ADDGEM and the no-connection panel CONNECT.
void buildGemPanels(engine::Scene& scene, engine::SceneObject* parent, GameManager& gm);
/// The practice panel PRACTICE with its strip of checkpoints.
void buildPracticePanel(engine::Scene& scene, engine::SceneObject* parent);
/// The pause panel PAUSE, the countdown txtCountdown and the play field's corner button.
void buildPausePanel(engine::Scene& scene, engine::SceneObject* parent, PauseManager& pause);
/// The quit confirmation QUITGAME, opened by Escape on the group list.
void buildQuitPanel(engine::Scene& scene, engine::SceneObject* parent, BackKey& back);
/// The level loading screen LOADONGAME with its cover (LoadClickPlay).
void buildLoadingScreen(engine::Scene& scene, engine::SceneObject* parent, GameManager& gm, LoadOnGameManager& menu);
/// The boot loader's screen (LOADSTARTGAME), in front of everything.
void buildBootScreen(engine::Scene& scene, const std::optional<LaunchOptions::Authoring>& author);
/// The notice that progress cannot be saved (ProgressNotice), hidden until it is needed.
void buildProgressNotice(engine::Scene& scene);
