// The line container's record of a map: its note count and the indices of its two star nodes,
// written by the line builder and stored with the map template. Its reset lists the line pieces
// for the run and switches only the first few on.
#pragma once

#include "engine/scene/Manager.h"

namespace engine {
class FieldVisitor;
}

class MapManager : public engine::Manager<MapManager> {
public:
    ENGINE_TYPE(MapManager)

    /// Tap nodes of the track.
    int countNote = 0;
    /// Child indices, in the node container, of the two star nodes.
    int iStarOne = 0;
    int iStarTwo = 0;

    /// Refills PlayerController::listLine with this container's children in order, and shows
    /// the first kShownLines of them, hiding the rest.
    void resetLine();

    static constexpr size_t kShownLines = 10;

    void onStart() override;
    void onDestroy() override;
    void reflect(engine::FieldVisitor& f) override;

protected:
    /// NOTE: unlike the other managers, a map's managers claim `instance` when they start, not
    /// when they are created.
    void claimInstance() override {}
};
