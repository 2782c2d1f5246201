// Driving authoring mode frame by frame, checking the pieces, saving.
#include "tools/content/TrackBuilder.h"

#include <cmath>
#include <filesystem>

#include "engine/scene/Input.h"
#include "engine/scene/SceneObject.h"
#include "game/maps/MapSaver.h"
#include "game/maps/PlayCreateLine.h"
#include "tools/GameLaunch.h"
#include "tools/content/TrackClearance.h"
#include "tools/content/TrackPlanner.h"

namespace content {

std::vector<int> TrackBuilder::framesFor(const std::vector<double>& beatTimes, const std::vector<int>& tapBeats,
                                         int endBeat) {
    std::vector<int> frames;
    // Each beat is rounded from the song's start, so rounding errors do not add up. At 140 beats a
    // minute a beat lasts 25.71 frames, and beats 1, 2 and 3 fall on 26, 51 and 77, not 78. Every
    // beat must be an index into beatTimes.
    auto frameOf = [&](int beat) {
        return static_cast<int>(std::lround((beatTimes[static_cast<size_t>(beat)] - beatTimes.front()) * kFps));
    };
    for (int beat : tapBeats) frames.push_back(frameOf(beat));
    frames.push_back(frameOf(endBeat));
    return frames;
}

std::optional<std::string> TrackBuilder::build(const TrackOrder& order) {
    SimOptions options;
    options.assets = order.assetRoot;
    options.dataDir = order.dataDir;
    options.fps = TrackBuilder::kFps;
    options.ads = "off";
    // Authoring opens a level by its place in the list; the catalogues list ids 1 to 20 in order.
    options.author = LevelRef{order.group, order.id - 1};
    GameLaunch launch(options);
    if (auto error = launch.start()) return error;
    PlayCreateLine* builder = PlayCreateLine::instance;
    if (!builder || builder->idSong != order.id) return std::string("authoring mode did not open the level");
    if (builder->strLineSong.size() != order.frames.size())
        return "the line string has " + std::to_string(builder->strLineSong.size()) + " codes for the start and " +
               std::to_string(static_cast<long>(order.frames.size()) - 1) + " taps";

    SimContext& ctx = launch.ctx();
    ctx.step(ctx.tapFrame());
    int frame = 0;  // frames run since the start tap's
    for (size_t i = 0; i < order.frames.size(); ++i) {
        for (; frame + 1 < order.frames[i]; ++frame) ctx.step();
        bool end = i + 1 == order.frames.size();
        engine::InputFrame input = end ? engine::InputFrame{} : ctx.tapFrame();
        if (end) input.keysDown.insert("E");
        ctx.step(input);
        ++frame;
    }

    if (!builder->CREATELINE) return std::string("the builder has no line container");
    auto pieces = TrackClearance::pieces(*builder->CREATELINE);
    if (auto conflict = TrackClearance::firstConflict(pieces, TrackPlanner::kMargin))
        return "the built track comes too close to itself: " + *conflict;
    if (!MapSaver::instance) return std::string("authoring mode has no saver");
    // The saver keeps the map it replaces as <file>.bak. The generator rewrites its own files:
    // it leaves a backup only where an author already had one.
    const std::string backup = order.mapFile + ".bak";
    bool hadBackup = std::filesystem::exists(backup);
    auto refused = MapSaver::instance->SaveMap(order.mapFile);
    std::error_code ignored;
    if (!refused && !hadBackup) std::filesystem::remove(backup, ignored);
    return refused;
}

}  // namespace content
