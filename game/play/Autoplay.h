// The built-in player: taps each turn or jump as close to its tap node as the frame rate allows,
// knowing only the placed map (its tap nodes, in order) and the level's speed. Before each frame
// it asks whether the line's head, which the frame's tap would turn where it stands, is nearer
// the next node now than it will be one frame on. The start tap comes at once. The scenario
// runner asks it before each frame; authoring's test-play has the run ask it in its update,
// before the line moves, which sees the same line.
#pragma once

#include <string>

class Autoplay {
public:
    /// Whether the frame about to run, lasting frameTime seconds, should tap.
    bool tapNow(float frameTime);

private:
    /// The node the next tap aims at, counted along the line string as the run taps (a run
    /// that starts again, or another level, counts afresh).
    size_t nextNode(const std::string& codes, int countTap);

    std::string codes_;
    int counted_ = 0;    // taps of the line string counted so far
    size_t nodes_ = 0;   // how many of them have a node on the track
};
