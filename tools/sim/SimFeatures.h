// The runner's seam to game features that arrive with later work: authoring, `--play`,
// autoplay, the local advertising provider, saving a built track, screenshots, and extra dump
// members. Each is one function; the definitions in SimFeatures.cpp say "not built yet" (or do
// the least that is right today), and the engineer who builds the feature replaces its
// definition there. Nothing else of the runner needs to change.
//
// Functions returning std::optional<std::string> return nothing on success and the game's or the
// runner's message on failure: the runner prints it naming the script line (exit 1), or, for
// the start-up ones, as a bad option (exit 2).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class SimContext;

// --- start-up, after the game's own (startGame), before the script's first line --------------

/// After the first scene is built, when --author is given: run frames (ctx.step) until the boot
/// loader has handed the level to the line builder, so that the script's first line is the first
/// frame of authoring mode.
std::optional<std::string> simAwaitAuthor(SimContext& ctx);
/// After the first scene is built, when --play is given: run frames (ctx.step) until the level
/// `id` of `group` has been started as a tap on its card does and the run is Ready. An advert
/// shown on the way (the one that ends start-up) is closed as soon as its close button appears.
std::optional<std::string> simStartPlay(SimContext& ctx, int group, int id);

// --- script commands --------------------------------------------------------------------------

/// `autoplay on|off`: whether the built-in player may take over.
std::optional<std::string> simAutoplay(SimContext& ctx, bool on);
/// While autoplay is on, asked before every frame: whether this frame should tap.
bool simAutoplayTap(SimContext& ctx);
/// `pref KEY VALUE`: an integer written to the progress store as the game's own write does.
std::optional<std::string> simPref(SimContext& ctx, const std::string& key, int32_t value);
/// `ad close` / `ad reward` (action is "close" or "reward"). `ad close` runs frames until the
/// advert's close button appears (an interstitial's countdown) and clicks it through the hit test;
/// `ad reward` runs the rewarded video on screen to its end at once, running no frame.
std::optional<std::string> simAd(SimContext& ctx, const std::string& action);
/// `save [PATH]`: authoring mode's save of the built track; an empty path means the level's own
/// map path under the asset root. A save the game refuses returns the game's message.
std::optional<std::string> simSave(SimContext& ctx, const std::string& path);
/// "Map not saved: WHY" when a save the game refused (authoring's S key) was logged after the
/// log's first `logged` lines; nothing otherwise.
std::optional<std::string> simRefusedSave(SimContext& ctx, size_t logged);
/// `shot FILE`: the current frame rendered to a PNG file.
std::optional<std::string> simShot(SimContext& ctx, const std::string& file);

// --- the dump ---------------------------------------------------------------------------------

/// Called for each class member of the dump once the runner has filled it (`className` is the
/// registered name: "ADS", ...): add members the reflection cannot give, such as the advert
/// provider's `interstitialLoaded`, `rewardedLoaded`, `showing` and `requests`.
void simDumpExtras(SimContext& ctx, const std::string& className, nlohmann::ordered_json& member);
