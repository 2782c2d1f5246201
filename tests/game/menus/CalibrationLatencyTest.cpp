// The calibration screen reads the output latency again while it is open: a device settles,
// or the output moves to other speakers, and the figure shown follows within half a second.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/SilentAudioDevice.h"
#include "engine/ui/Text.h"
#include "game/menus/AudioCalibration.h"
#include "game/menus/LOADSTARTGAME.h"
#include "tools/GameLaunch.h"
#include "tools/sim/TempDir.h"

namespace {

// A device whose latency the test sets.
class SettlingDevice : public engine::SilentAudioDevice {
public:
    explicit SettlingDevice(std::shared_ptr<double> latency) : latency_(std::move(latency)) {}
    std::optional<double> outputLatency() const override { return *latency_; }

private:
    std::shared_ptr<double> latency_;
};

}  // namespace

TEST(CalibrationLatency, FollowsTheDeviceWhileTheScreenIsOpen) {
    TempDir data("tapline-latency");
    SimOptions options;
    options.assets = TAPLINE_DEFAULT_ASSETS;
    options.dataDir = data.path();
    options.ads = "off";
    GameLaunch launch(options);
    ASSERT_FALSE(launch.start());
    bool booted = false;
    for (int frame = 0; frame < 5000 && !(booted && !LOADSTARTGAME::instance); ++frame) {
        booted = booted || LOADSTARTGAME::instance;
        launch.ctx().step();
    }
    ASSERT_TRUE(AudioCalibration::instance);
    auto latency = std::make_shared<double>(0.047);
    launch.engine().setAudio(std::make_unique<SettlingDevice>(latency));
    AudioCalibration& calibration = *AudioCalibration::instance;
    calibration.ButtonCalibrate();
    const std::string& shown = calibration.txtOutputLatency->text;
    EXPECT_EQ(shown, "Output latency: 47 ms");
    *latency = 0.012;
    for (int frame = 0; frame < 29; ++frame) launch.ctx().step();
    EXPECT_EQ(shown, "Output latency: 47 ms") << "read again before half a second had passed";
    for (int frame = 0; frame < 3; ++frame) launch.ctx().step();
    EXPECT_EQ(shown, "Output latency: 12 ms");
}
