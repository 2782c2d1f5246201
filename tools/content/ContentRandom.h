// The content tools' seeded generator. Only the raw output of std::mt19937 is specified by the
// standard, so every draw is derived from it here by hand: the same seed gives the same songs
// and catalogues with any standard library.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace content {

class ContentRandom {
public:
    explicit ContentRandom(uint32_t seed) : gen_(seed) {}
    /// A generator for one part of the content (a level, a track), independent of how many draws
    /// the other parts made.
    static ContentRandom forPart(uint32_t seed, const std::string& part);

    /// Uniform integer in [lo, hi] (both included); lo when hi < lo.
    int between(int lo, int hi);
    /// Uniform in [0, 1).
    double unit();
    /// True with probability p.
    bool chance(double p) { return unit() < p; }
    /// Index drawn with the given non-negative weights (0 when they are all zero).
    size_t weighted(const std::vector<double>& weights);
    template <class T>
    const T& pick(const std::vector<T>& items) {
        return items[static_cast<size_t>(between(0, static_cast<int>(items.size()) - 1))];
    }

private:
    std::mt19937 gen_;
};

}  // namespace content
