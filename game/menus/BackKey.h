// Escape as a phone's back button: it closes the panel in front (the no-connection, add-diamond,
// practice, help and settings panels, the results), leaves a level waiting for its first tap for the song
// list, returns from a song list to the group list as the header's back button does, and on the
// group list asks before quitting. It does nothing while the game is busy: booting, loading a
// level, in a run (which pauses on Escape by itself), while an advert is on screen, or during a
// test-play of authoring mode (which ends on Escape by itself).
#pragma once

#include "engine/scene/Manager.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class SceneObject;
}  // namespace engine

class BackKey : public engine::Manager<BackKey> {
public:
    ENGINE_TYPE(BackKey)

    /// The quit confirmation panel.
    engine::SceneObject* QUITGAME = nullptr;
    /// The calibration screen, which leaves on Escape by itself.
    engine::SceneObject* CALIBRATION = nullptr;
    /// The loading screen's cover, shown while a level loads.
    engine::SceneObject* BGLOAD = nullptr;

    void onUpdate() override;
    void reflect(engine::FieldVisitor& f) override;

    // Button operations of the quit panel.
    /// The player confirmed: the window closes after this frame.
    void ButtonQuitGame();
    void ButtonCancelQuit();

private:
    void back();
    bool busy() const;
    /// A level is on the field waiting for its first tap.
    static bool atReady();
};
