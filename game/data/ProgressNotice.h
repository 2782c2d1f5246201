// The notice that progress is not being saved: shown across the foot of the screen, in front of
// everything, for as long as the store holds a write the disk has not taken ("Progress cannot be
// saved: the disk is full"), so that what the player sees never differs from what is kept without
// it saying so. While it shows, the store is asked every two seconds to write again; the notice
// goes once the disk has taken everything. The quit panel's line on the progress follows it: the
// panel says the progress is saved only while nothing waits.
#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class ProgressNotice : public engine::Behaviour {
public:
    ENGINE_TYPE(ProgressNotice)

    static constexpr float kRetrySeconds = 2;
    static constexpr const char* kProgressSaved = "Your progress is saved.";
    static constexpr const char* kProgressNotSaved = "Your latest progress could not be saved.";

    /// The banner shown and hidden, and its label.
    engine::SceneObject* banner = nullptr;
    engine::Text* label = nullptr;
    /// The quit panel's line on the progress.
    engine::Text* quitHint = nullptr;

    void onUpdate() override;

private:
    float sinceRetry_ = 0;
};
