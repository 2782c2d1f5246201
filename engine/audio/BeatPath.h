// The beats of a song as a path that bends with it: first the beat length window by window
// (the tempogram's strongest lag near the chosen level, kept from jumping by a cost on every
// change, and kept to the chosen level while the song still repeats at it; then found again
// about the length the song keeps most of the time, which it leaves only where another length
// repeats far more strongly), then the beats themselves by dynamic programming, each where the
// sounds begin most strongly at about one local beat length after the one before.
#pragma once

#include <vector>

namespace engine {

class Tempogram;

struct BeatPath {
    /// Onset steps of the tempogram's novelty, increasing, between whole steps where the sound's
    /// peak lies between them.
    std::vector<double> beats;

    /// The path at about `lag` steps a beat. A steady path keeps within a few percent of it
    /// (a tempo given by the player); otherwise it may follow the song to about 0.55 or 1.8
    /// times that length.
    static BeatPath track(const Tempogram& tempogram, double lag, bool steady);
};

}  // namespace engine
