// Undo and redo of authoring mode, one step a tap: a step holds the builder as it was just
// before its tap and, once undone, everything the tap and the keys after it placed (pieces,
// line segments, tap nodes, diamonds), kept aside until redone or until a new tap forgets it.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {
class SceneObject;
}
class PlayCreateLine;

class BuildHistory {
public:
    /// Just before a tap: remembers the builder's moment; forgets what was undone.
    void beginStep(PlayCreateLine& builder);
    /// Puts the builder, the containers and the song back to just before the last step's tap.
    bool undo(PlayCreateLine& builder);
    /// Puts back the step undone last as it was when it was undone.
    bool redo(PlayCreateLine& builder);
    size_t undoable() const { return done_.size(); }
    size_t redoable() const { return undone_.size(); }

private:
    struct NodeLook {
        std::string sprite, tag;
        bool isStar = false;
    };
    /// Everything of the builder that a tap or a key changes.
    struct Moment {
        engine::Vec3 position, startPos, endPos, tapPos;
        float speedOnGame = 0, angleLine = 0;
        int countTap = 0, angleRosMove = 0, angleConner = 0;
        bool isTapRunGame = false, isDiamon = false;
        int countTimeDiamon = 0, countNumDiamon = 0;
        double timeSong = 0, tapTime = 0;
        size_t lines = 0, nodes = 0, diamonds = 0;
        int countNote = 0, iStarOne = 0, iStarTwo = 0;
        std::vector<NodeLook> looks;
    };
    struct Step {
        Moment before, after;
        /// Per container (line, node, diamond) the objects the step added, once undone.
        std::vector<engine::SceneObject*> placed[3];
    };

    static Moment capture(const PlayCreateLine& builder);
    static void restore(PlayCreateLine& builder, const Moment& m);
    static void forget(Step& step);
    static engine::SceneObject* container(const PlayCreateLine& builder, int i);

    /// Where undone objects wait, switched off; made at the first undo.
    engine::SceneObject* parked(PlayCreateLine& builder);

    std::vector<Step> done_, undone_;
    engine::SceneObject* parked_ = nullptr;
};
