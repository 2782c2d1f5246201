// What the author sees of the builder and the song's beats between taps: the builder's head;
// the line segment in progress, from the last piece's exit to the head; and ticks across the
// builder's path where it will be at each of the coming points of the beat grid if it goes
// straight on (at the snapping's step, or at whole beats with snapping off; longer ticks on the
// beats). Before the first tap the ticks show where the coming beats lie from the start. It
// lives on the authoring field beside the map being built, so a save never holds it.
#pragma once

#include <vector>

#include "engine/scene/Manager.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class SceneObject;
class Sprite;
class TiledSprite;
}  // namespace engine

class BeatGuide : public engine::Manager<BeatGuide> {
public:
    ENGINE_TYPE(BeatGuide)

    /// Ticks for this many beats ahead, each cut into the snapping's steps.
    static constexpr size_t kBeatsAhead = 4;
    static constexpr size_t kMostTicks = kBeatsAhead * 4;

    engine::SceneObject* BuilderHead = nullptr;
    engine::TiledSprite* BuilderSegment = nullptr;
    /// kMostTicks sprites, the unused ones hidden.
    std::vector<engine::Sprite*> ticks;

    /// What shows: the segment's length (0 when none), the ticks shown, and the song time of
    /// the first (-1 when none).
    float lengthSegment = 0;
    int countTicks = 0;
    float timeNextTick = -1;

    void onUpdate() override;
    void reflect(engine::FieldVisitor& f) override;

private:
    void showSegment(bool shown);
    void showTicks(bool shown);
};
