// The timing bar's marks and the run's offsets.
#include "game/play/TimingBar.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Clock.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Sprite.h"

// Mark folds each offset into running sums and derives mean and spread from them, so no list of
// taps is kept. It then moves and recolours the next sprite, which onUpdate fades by elapsed time.
// The statistics come before the empty check, so they count even with no marks wired.
ENGINE_REGISTER(TimingBar);

namespace {

engine::Color colourOf(TimingBar::Judgement j) {
    switch (j) {
        case TimingBar::Perfect: return {1, 0.85f, 0.3f, 1};
        case TimingBar::Great: return {0.4f, 1, 0.5f, 1};
        case TimingBar::Good: break;
    }
    return {0.45f, 0.7f, 1, 1};
}

}  // namespace

void TimingBar::Mark(float ms, Judgement judgement) {
    offsetMs = ms;
    countMark += 1;
    sum_ += ms;
    sumSquares_ += double(ms) * ms;
    meanMs = float(sum_ / countMark);
    // Offsets 10 and 30 give sums 40 and 1000 and mean 20, so the spread is sqrt(500 - 400) = 10.
    // Rounding can push the difference just below 0, hence the floor before the root.
    spreadMs = float(std::sqrt(std::max(0.0, sumSquares_ / countMark - double(meanMs) * meanMs)));
    if (marks.empty()) return;
    engine::Sprite* mark = marks[next_];
    // Wraps round, so the oldest mark is reused even if still fading.
    next_ = (next_ + 1) % marks.size();
    // Beyond the bar's range a mark stays at its end.
    float x = std::clamp(ms / kRangeMs, -1.0f, 1.0f) * kHalfWidth;
    engine::Vec3 p = mark->object().localPosition();
    mark->object().setLocalPosition({x, p.y, p.z});
    mark->color = colourOf(judgement);
}

void TimingBar::ClearRun() {
    offsetMs = 0;
    countMark = 0;
    meanMs = 0;
    spreadMs = 0;
    sum_ = 0;
    sumSquares_ = 0;
    next_ = 0;
    for (engine::Sprite* mark : marks) mark->color.a = 0;
}

void TimingBar::onUpdate() {
    float step = time().deltaTime() / kFadeSeconds;
    for (engine::Sprite* mark : marks)
        if (mark->color.a > 0) mark->color.a = std::max(0.0f, mark->color.a - step);
}

void TimingBar::reflect(engine::FieldVisitor& f) {
    f.field("offsetMs", offsetMs);
    f.field("countMark", countMark);
    f.field("meanMs", meanMs);
    f.field("spreadMs", spreadMs);
}
