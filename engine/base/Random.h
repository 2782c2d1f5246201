// The game's one seeded random generator, so that a headless run is reproducible.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint32_t seed = 1) : gen_(seed) {}
    void reseed(uint32_t seed) { gen_.seed(seed); }
    /// Uniform in [0, 1].
    float value();
    /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);

private:
    std::mt19937 gen_;
};

}  // namespace engine
