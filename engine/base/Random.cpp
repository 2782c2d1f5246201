// The seeded generator. Distributions are written out by hand: the standard library's are not
// guaranteed to give the same numbers on every platform, and replays must.
#include "engine/base/Random.h"

namespace engine {

float Random::value() {
    // 24 random bits spread over [0, 1].
    return static_cast<float>(gen_() >> 8) / static_cast<float>((1u << 24) - 1);
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(gen_() % span));
}

}  // namespace engine
