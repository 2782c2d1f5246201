// The fly-away dots and the flying star as the player sees them: whole runs of the real game,
// played by the built-in player at 30, 60 and 144 frames a second while the play camera follows
// and turns, with every flier's screen place read through the camera of its layer each frame.
// Each run is a fresh launch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Effects.h"
#include "engine/ui/UiSystem.h"
#include "game/data/GameManager.h"
#include "game/play/dotFlyTaped.h"
#include "game/play/dotStarFly.h"
#include "game/presentation/CameraManager.h"
#include "tools/GameLaunch.h"
#include "tools/sim/TempDir.h"

namespace {

using engine::Vec2;

constexpr Vec2 kScreen{720, 1280};
// A dot lands when its box (20 units, shrinking) touches the time line's dot (24 units).
constexpr float kOnTimeLineDot = 12 + 10;
// The star icons are 60 units wide.
constexpr float kOnStarIcon = 30;
// Every flight of a dot, from about 600 units away, lands within this many frames at any rate.
constexpr int kLongestDotFlight = 60;
// In a flier's first frame its trail is where the line is: nothing of an earlier flight.
constexpr float kFreshTrail = 40;

bool onScreen(Vec2 p) { return p.x >= 0 && p.x <= kScreen.x && p.y >= 0 && p.y <= kScreen.y; }

float apart(Vec2 a, Vec2 b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }

struct Flier {
    engine::SceneObject* object;
    bool flying = false;
    int frames = 0;
    Vec2 last{};
    const engine::SceneObject* target = nullptr;   // what it was flying to in its last frame
};

// Plays a level to its end and measures every flight; the answer as JSON.
nlohmann::json measureFlights(int group, int id, int fps) {
    TempDir data("tapline-flights");
    SimOptions options;
    options.assets = TAPLINE_DEFAULT_ASSETS;
    options.dataDir = data.path();
    options.fps = fps;
    options.ads = "off";
    options.play = LevelRef{group, id};
    GameLaunch launch(options);
    if (auto error = launch.start()) return {{"error", *error}};
    engine::Engine& engine = launch.engine();
    const engine::UiSystem& ui = engine.ui();
    engine::SceneObject* dotLine = engine.scene()->find("DotLine");
    auto* star = engine.scene()->find("dotStar")->get<dotStarFly>();

    std::vector<Flier> fliers;
    for (engine::SceneObject* dot : engine.scene()->find("TAPTED")->children()) fliers.push_back({dot});
    fliers.push_back({&star->object()});

    nlohmann::json out = {{"dotFlights", 0}, {"starFlights", 0}, {"offScreenFrames", 0}, {"staleTrails", 0},
                          {"longestDotFlight", 0}, {"worstDotLanding", 0.0}, {"worstStarEnd", 0.0},
                          {"mostTurnAtLanding", 0.0}};
    launch.ctx().setAutoplay(true);
    for (int frame = 0; frame < 200 * fps && !GameManager::isWin && !GameManager::isLose; ++frame) {
        launch.ctx().step();
        Vec2 line = ui.screenPosition(*engine.scene()->find("PlayerController"));
        for (Flier& f : fliers) {
            bool isStar = f.object == &star->object();
            bool shown = f.object->activeInHierarchy();
            if (f.flying && !shown) {
                // The flight is over: where was it last seen, against what it flew to?
                float off = f.target ? apart(f.last, ui.screenPosition(*f.target)) : 0;
                if (isStar) {
                    out["starFlights"] = out["starFlights"].get<int>() + 1;
                    out["worstStarEnd"] = std::max(out["worstStarEnd"].get<double>(), double(off));
                } else {
                    out["dotFlights"] = out["dotFlights"].get<int>() + 1;
                    out["worstDotLanding"] = std::max(out["worstDotLanding"].get<double>(), double(off));
                    out["longestDotFlight"] = std::max(out["longestDotFlight"].get<int>(), f.frames);
                    out["mostTurnAtLanding"] =
                        std::max(out["mostTurnAtLanding"].get<double>(), double(std::abs(CameraManager::angleCam)));
                }
                f.flying = false;
            }
            if (!shown) continue;
            if (!f.flying) {
                f.flying = true;
                f.frames = 0;
                if (auto* trail = f.object->get<engine::TrailRenderer>())
                    for (const auto& p : trail->points())
                        if (apart(ui.worldToScreen(f.object->layer(), p.position), line) > kFreshTrail) {
                            out["staleTrails"] = out["staleTrails"].get<int>() + 1;
                            break;
                        }
            }
            f.frames += 1;
            f.last = ui.screenPosition(*f.object);
            if (!onScreen(f.last)) out["offScreenFrames"] = out["offScreenFrames"].get<int>() + 1;
            f.target = isStar ? (GameManager::iStar == 1 ? star->star1 : GameManager::iStar == 2 ? star->star2 : nullptr)
                              : dotLine;
        }
    }
    if (!GameManager::isWin) out["error"] = "the built-in player did not win";
    return out;
}

struct FlightCase {
    int group, id, fps;
};

class FlightsOnScreen : public testing::TestWithParam<FlightCase> {};

TEST_P(FlightsOnScreen, StayOnScreenAndEndOnWhatTheyFlyTo) {
    const FlightCase& c = GetParam();
    nlohmann::json r = measureFlights(c.group, c.id, c.fps);
    ASSERT_FALSE(r.contains("error")) << r["error"];
    SCOPED_TRACE(r.dump());
    EXPECT_GT(r["dotFlights"].get<int>(), 5);
    EXPECT_EQ(r["starFlights"].get<int>(), 2);
    // The camera had turned well away from upright for some of them.
    EXPECT_GT(r["mostTurnAtLanding"].get<double>(), 10);
    EXPECT_EQ(r["offScreenFrames"].get<int>(), 0);
    EXPECT_EQ(r["staleTrails"].get<int>(), 0);
    EXPECT_LE(r["longestDotFlight"].get<int>(), kLongestDotFlight);
    EXPECT_LE(r["worstDotLanding"].get<double>(), kOnTimeLineDot);
    EXPECT_LE(r["worstStarEnd"].get<double>(), kOnStarIcon);
}

INSTANTIATE_TEST_SUITE_P(Levels, FlightsOnScreen,
                         testing::Values(FlightCase{1, 1, 30}, FlightCase{1, 1, 60}, FlightCase{1, 1, 144},
                                         FlightCase{5, 20, 30}, FlightCase{5, 20, 60}, FlightCase{5, 20, 144}),
                         [](const testing::TestParamInfo<FlightCase>& info) {
                             return "Level" + std::to_string(info.param.group) + "_" + std::to_string(info.param.id) +
                                    "At" + std::to_string(info.param.fps);
                         });

}  // namespace
