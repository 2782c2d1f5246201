// The results' timing: the run's mean offset and spread ("avg 12 ms late, ±9 ms"), and, when the
// player's last five runs lean the same way by more than 10 ms on average, an offer to move the
// audio offset by that much. The runs are remembered for this launch only, so that playing
// writes nothing new to the progress store; the offer writes the audio offset's own key, as the
// calibration does.
#pragma once

#include <deque>

#include "engine/scene/Manager.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class TimingResult : public engine::Manager<TimingResult> {
public:
    ENGINE_TYPE(TimingResult)

    /// Runs the offer looks back over, and how far their mean must lie from 0.
    static constexpr size_t kRuns = 5;
    static constexpr float kOfferBeyondMs = 10;

    engine::Text* txtTimingResult = nullptr;
    /// The offer's button (ButtonApplyOffset) and its label.
    engine::SceneObject* btnApplyOffset = nullptr;
    engine::Text* txtApplyOffset = nullptr;
    /// Milliseconds the offer would add to the audio offset; 0 while none is made.
    int offerMs = 0;
    /// Runs with judged taps remembered, at most kRuns.
    int countRuns = 0;

    /// The results of a finished run show: its timing joins the last runs'.
    void ShowResult();
    /// Moves the audio offset by the offer, and starts the history afresh.
    void ButtonApplyOffset();

    void reflect(engine::FieldVisitor& f) override;

private:
    struct Run {
        double sumMs;
        int taps;
    };
    std::deque<Run> runs_;
};
