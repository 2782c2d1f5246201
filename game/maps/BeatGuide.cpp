// The builder's head, segment in progress and beat ticks; see BeatGuide.h.
#include "game/maps/BeatGuide.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "engine/base/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TiledSprite.h"
#include "game/maps/PlayCreateLine.h"

ENGINE_REGISTER(BeatGuide);

namespace {
// A beat's tick reaches across most of the track, a step's between beats across less of it.
constexpr engine::Vec2 kBeatTick{110, 8};
constexpr engine::Vec2 kStepTick{56, 6};
// The violet of the track's rim, so that the ticks read on every backdrop as part of the track.
constexpr engine::Color kBeatColor{0.55f, 0.47f, 1, 0.95f};
constexpr engine::Color kStepColor{0.55f, 0.47f, 1, 0.6f};
}  // namespace

void BeatGuide::onUpdate() {
    const PlayCreateLine* builder = PlayCreateLine::instance;
    if (BuilderHead) BuilderHead->setActive(builder != nullptr);
    if (!builder) {
        showSegment(false);
        showTicks(false);
        return;
    }
    const engine::Vec3 at = builder->object().position();
    const float heading = builder->object().rotation();
    if (BuilderHead) {
        BuilderHead->setPosition({at.x, at.y, BuilderHead->position().z});
        BuilderHead->setRotation(heading);
    }
    showSegment(builder->isTapRunGame && builder->countTap > 0);
    showTicks(true);
}

void BeatGuide::showSegment(bool shown) {
    lengthSegment = 0;
    if (!BuilderSegment) return;
    engine::SceneObject& o = BuilderSegment->object();
    const PlayCreateLine* builder = PlayCreateLine::instance;
    if (shown) {
        // From where the next segment begins to the head: the segment the next tap will place.
        engine::Vec3 from = builder->startPos;
        engine::Vec3 to = builder->object().position();
        lengthSegment = engine::Vec3::distance({from.x, from.y, 0}, {to.x, to.y, 0});
        o.setPosition({from.x, from.y, o.position().z});
        o.setRotation(builder->object().rotation());
        BuilderSegment->size = {BuilderSegment->size.x, lengthSegment};
    }
    o.setActive(shown && lengthSegment > 0);
}

void BeatGuide::showTicks(bool shown) {
    std::vector<double> times;
    const PlayCreateLine* builder = PlayCreateLine::instance;
    if (shown && builder && builder->beatSnap.hasGrid()) {
        int division = BeatSnap::validDivision(builder->snapDivision);
        if (division == 0) division = 1;
        times = builder->beatSnap.ahead(builder->timeSong, kBeatsAhead * static_cast<size_t>(division), division);
    }
    countTicks = static_cast<int>(std::min(times.size(), ticks.size()));
    timeNextTick = countTicks > 0 ? static_cast<float>(times.front()) : -1;
    for (size_t i = 0; i < ticks.size(); ++i) {
        engine::SceneObject& o = ticks[i]->object();
        bool on = i < static_cast<size_t>(countTicks);
        o.setActive(on);
        if (!on) continue;
        // Before the first tap the builder has not set off: the ticks show the level's speed.
        float speed = builder->isTapRunGame ? builder->speedOnGame : builder->speedSong;
        float heading = builder->object().rotation();
        engine::Vec3 at = engine::alongHeading(builder->object().position(), heading,
                                               speed * static_cast<float>(times[i] - builder->timeSong));
        o.setPosition({at.x, at.y, o.position().z});
        o.setRotation(heading);
        const auto& beats = builder->beatSnap.beats();
        bool onBeat = std::binary_search(beats.begin(), beats.end(), times[i]);
        ticks[i]->size = onBeat ? kBeatTick : kStepTick;
        ticks[i]->color = onBeat ? kBeatColor : kStepColor;
    }
}

void BeatGuide::reflect(engine::FieldVisitor& f) {
    f.field("BuilderHead", BuilderHead);
    f.field("BuilderSegment", BuilderSegment);
    f.field("lengthSegment", lengthSegment);
    f.field("countTicks", countTicks);
    f.field("timeNextTick", timeNextTick);
}
