// The timing bar near the bottom of the play field: every judged tap leaves a short mark on it at
// its offset from its tap node (left early, right late, the centre on time), coloured by its
// judgement and fading out over a second. It keeps the run's offsets for the results.
#pragma once

#include <vector>

#include "engine/scene/Manager.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class Sprite;
}  // namespace engine

class TimingBar : public engine::Manager<TimingBar> {
public:
    ENGINE_TYPE(TimingBar)

    /// Judgements, as CheckPerTap gives them.
    enum Judgement { Perfect, Great, Good };
    /// Half the bar's width in local units, and the offset it stands for.
    static constexpr float kHalfWidth = 200;
    static constexpr float kRangeMs = 150;
    /// Seconds a mark takes to fade out.
    static constexpr float kFadeSeconds = 1;

    /// The marks, reused in turn (scene wiring).
    std::vector<engine::Sprite*> marks;
    /// The last judged tap's offset in milliseconds: negative early, positive late.
    float offsetMs = 0;
    /// Judged taps of this run, their mean offset and its spread (standard deviation), in ms.
    int countMark = 0;
    float meanMs = 0;
    float spreadMs = 0;

    /// A judged tap `ms` from its node.
    void Mark(float ms, Judgement judgement);
    /// A new run: no marks, no offsets.
    void ClearRun();
    /// The sum of this run's offsets (for the results' history).
    double sumMs() const { return sum_; }

    void onUpdate() override;   ///< the fade
    void reflect(engine::FieldVisitor& f) override;

private:
    double sum_ = 0, sumSquares_ = 0;
    size_t next_ = 0;
};
