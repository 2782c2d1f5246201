// Portable draws from the raw mt19937 stream.
#include "tools/content/ContentRandom.h"

namespace content {

ContentRandom ContentRandom::forPart(uint32_t seed, const std::string& part) {
    // FNV-1a of the part's name, mixed with the seed.
    uint32_t h = 2166136261u;
    for (unsigned char c : part) h = (h ^ c) * 16777619u;
    return ContentRandom(h ^ (seed * 2654435761u));
}

int ContentRandom::between(int lo, int hi) {
    if (hi <= lo) return lo;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    // Rejection keeps every value equally likely.
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t draw;
    do draw = gen_();
    while (draw >= limit);
    return static_cast<int>(lo + static_cast<int64_t>(draw % span));
}

double ContentRandom::unit() {
    return static_cast<double>(gen_()) / 4294967296.0;
}

size_t ContentRandom::weighted(const std::vector<double>& weights) {
    double total = 0;
    for (double w : weights) total += w;
    if (total <= 0) return 0;
    double x = unit() * total;
    size_t last = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0) continue;
        if (x < weights[i]) return i;
        x -= weights[i];
        last = i;
    }
    return last;  // only reached through rounding
}

}  // namespace content
