// Taps on the beats, spaced as the content tools space a shipped level's, then the planner.
#include "tools/autotrack/UserLevelDesigner.h"

#include <algorithm>
#include <cmath>

#include "tools/content/ContentRandom.h"
#include "tools/content/LevelDesigner.h"
#include "tools/content/TrackPlanner.h"

namespace autotrack {
namespace {

// Each attempt draws fresh tap beats and a fresh planner seed from one running generator, so a
// later attempt does not replay an earlier one.
constexpr int kAttempts = 8;

// The taps less each that comes sooner than `shortest` seconds after the one kept before it: the
// gap in beats is chosen from the song's mean beat, and where the beat quickens or two beats
// crowd together it would put taps closer than the track can turn between.
std::vector<int> spacedOut(const std::vector<int>& taps, const std::vector<double>& beats, double shortest) {
    std::vector<int> kept;
    for (int b : taps)
        if (kept.empty() || beats[static_cast<size_t>(b)] - beats[static_cast<size_t>(kept.back())] >= shortest)
            kept.push_back(b);
    return kept;
}

}  // namespace

std::optional<UserDifficulty> UserDifficulty::named(const std::string& name) {
    // Columns follow the struct's order: name, speed, taps a second, share of jumps.
    static const UserDifficulty kAll[] = {
        {"easy", 500, 0.8, 0.0},
        {"normal", 600, 1.3, 0.1},
        {"hard", 700, 2.0, 0.2},
    };
    for (const UserDifficulty& d : kAll)
        if (d.name == name) return d;
    return std::nullopt;
}

std::optional<UserLevelPlan> UserLevelDesigner::design(const std::vector<double>& beats, const UserDifficulty& difficulty,
                                                       const content::PieceGeometry& pieces, std::string& error) {
    const int last = static_cast<int>(beats.size()) - 1;
    const double music = beats.empty() ? 0 : beats.back() - beats.front();
    if (music < kShortestSeconds || last - 2 < kLeadInBeats + 4) {
        error = "too few beats for a track: " + std::to_string(beats.size()) + " beats";
        return std::nullopt;
    }
    const double beatSeconds = (beats.back() - beats.front()) / last;
    const double speed = difficulty.speed;
    const int minGap = std::max(1, static_cast<int>(std::ceil(content::TrackPlanner::minimumSpacing(pieces) /
                                                              (speed * beatSeconds) - 1e-9)));
    const double meanGap = std::max<double>(minGap, 1.0 / (difficulty.tapsPerSecond * beatSeconds));
    content::ContentRandom rng(static_cast<uint32_t>(beats.size()) * 7919u + static_cast<uint32_t>(difficulty.speed));

    UserLevelPlan plan;
    plan.endBeat = last;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        plan.tapBeats = spacedOut(content::LevelDesigner::chooseTapBeats(kLeadInBeats, last - 2, minGap, meanGap, rng),
                                  beats, content::TrackPlanner::minimumSpacing(pieces) / speed);
        content::PlanRequest request;
        for (int b : plan.tapBeats) request.tapTimes.push_back(beats[static_cast<size_t>(b)]);
        request.endTime = beats[static_cast<size_t>(last)];
        request.speed = speed;
        request.jumpShare = difficulty.jumpShare;
        request.seed = static_cast<uint32_t>(rng.between(0, 1 << 30));
        if (auto line = content::TrackPlanner::plan(request, pieces, error)) {
            plan.line = *line;
            return plan;
        }
    }
    error = "no track that keeps clear of itself was found for this song: " + error;
    return std::nullopt;
}

}  // namespace autotrack
