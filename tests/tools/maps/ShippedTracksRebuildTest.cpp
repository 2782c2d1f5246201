// Every shipped track was built by the line builder, tapping on its level's beats before there
// was snapping, a beat guide or a metronome. Built again today from the taps its beats file
// keeps, by a script (snapping off), each must come out byte for byte the file that ships.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/tools/TaplineBinary.h"
#include "tools/content/TrackBuilder.h"
#include "tools/sim/TempDir.h"

TEST(ShippedTracks, TheLineBuilderWithSnappingOffBuildsEveryShippedTrackByteForByte) {
    const std::string assets = TAPLINE_DEFAULT_ASSETS;
    TempDir dir{"tapline-rebuild"}, data{"tapline-rebuild-data"};
    int built = 0;
    for (int group = 1; group <= 5; ++group) {
        for (int id = 1; id <= 20; ++id) {
            const std::string level = std::to_string(group) + "/" + std::to_string(id);
            SCOPED_TRACE(level);
            nlohmann::json beats = nlohmann::json::parse(readFileText(assets + "/Songs/" + level + ".beats.json"), nullptr, false);
            ASSERT_TRUE(beats.is_object());
            content::TrackOrder order;
            order.assetRoot = assets;
            order.dataDir = data.path();
            order.group = group;
            order.id = id;
            order.frames = content::TrackBuilder::framesFor(beats["beats"].get<std::vector<double>>(),
                                                            beats["taps"].get<std::vector<int>>(), beats["end"].get<int>());
            order.mapFile = dir.path() + "/" + std::to_string(group) + "-" + std::to_string(id) + ".json";
            auto failure = content::TrackBuilder::build(order);
            ASSERT_FALSE(failure) << *failure;
            const std::string rebuilt = readFileText(order.mapFile);
            ASSERT_FALSE(rebuilt.empty());
            EXPECT_TRUE(rebuilt == readFileText(assets + "/Map/" + level + ".json"));
            ++built;
        }
    }
    EXPECT_EQ(built, 100);
}
