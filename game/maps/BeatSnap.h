// Where a tap of authoring mode lands on the song's beats: the beat grid of the level (its beats,
// each gap cut into 1, 2 or 4 equal steps), and the grid point a tap is moved to when it lies
// within a quarter of a step of one. Off, the builder places every tap where it falls.
#pragma once

#include <optional>
#include <string>
#include <vector>

class BeatSnap {
public:
    /// The beats ("beats", seconds from the start of the song, increasing) of a beats file;
    /// nothing, with error set, when the file cannot be read or holds no such list.
    static std::optional<std::vector<double>> readBeats(const std::string& file, std::string& error);

    void setBeats(std::vector<double> beats) { beats_ = std::move(beats); }
    const std::vector<double>& beats() const { return beats_; }
    bool hasGrid() const { return beats_.size() >= 2; }

    // A division is the number of steps per beat: 0 (off), 1, 2 or 4; any other value is off.
    static int validDivision(int division);
    /// Off, 1, 1/2, 1/4, then off again.
    static int nextDivision(int division);
    /// "off", "1 beat", "1/2 beat", "1/4 beat".
    static std::string label(int division);

    /// The grid point nearest t when it lies within a quarter of a step of t and after `after`
    /// (a tap may not move back over the tap before it); nothing when snapping is off or no
    /// grid point qualifies.
    std::optional<double> snap(double t, double after, int division) const;
    /// The first `count` grid points after t, in order.
    std::vector<double> ahead(double t, size_t count, int division) const;

private:
    std::vector<double> beats_;
};
