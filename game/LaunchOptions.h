// How one launch of the game starts: what the command line of `tapline`, `tapline author`,
// `tapline sim` or a content tool asked for. Given once to startGame, which hands each part to
// the scene builders that need it; nothing of it is kept in statics.
#pragma once

#include <optional>
#include <string>

#include "engine/ads/LocalAdProvider.h"

struct LaunchOptions {
    /// Authoring mode on one level instead of the menus: its group (1 to 5) and its position in
    /// the group's list, from 0.
    struct Authoring {
        int group = 1;
        int index = 0;
        /// Authoring in the window: the snapping and metronome chosen last (kept in the settings
        /// store) apply, and the beats of a song without a beats file are found while the author
        /// looks on. A script's authoring starts with both off and waits for the beats on entry,
        /// so that its frames never depend on how fast the machine is.
        bool inWindow = false;
    };
    std::optional<Authoring> author;
    /// Where authoring mode saves its track (`tapline author --out`); empty: the level's own
    /// map file.
    std::string mapOut;
    /// An audio offset for this launch only (`--audio-offset`), used in place of the progress
    /// store's, which stays untouched.
    std::optional<int> audioOffsetMs;
    /// Every run is recorded, offered to the results' ButtonWatch and kept in
    /// <data-dir>/replays/ (the window; `tapline sim --keep-replays`).
    bool keepReplays = false;
    /// The ad controller's development switch that skips adverts (`ADS.isEditer`).
    bool adsOff = false;
    /// The local advertising provider's fill, delay and delivery.
    engine::LocalAdProvider::Settings ads;
};
