// The sizes of the track's pieces that decide where taps may fall: how wide the line segments
// are, and how far corner and jump pieces reach behind and ahead of their tap point. Read from
// the piece templates (Pieces/*.json of an asset root), where their markers fix these sizes.
#pragma once

#include <optional>
#include <string>

namespace content {

struct PieceGeometry {
    double halfWidth = 80;      ///< half the width of a line segment
    double cornerBefore = 0;    ///< a corner piece's entry marker behind its tap point
    double cornerAfter = 0;     ///< its exit marker ahead of the tap point, along the new heading
    double jumpBefore = 0;      ///< a jump piece's entry marker behind its tap point
    double jumpAfter = 0;       ///< its exit marker ahead of the tap point

    /// Reads Line_Center_Pre, Line_Conner_Left_Pre, Line_Conner_Right_Pre and Line_Jump_Pre from
    /// assetRoot/Pieces/. On failure returns nothing and sets error to a message naming the file.
    static std::optional<PieceGeometry> load(const std::string& assetRoot, std::string& error);
};

}  // namespace content
