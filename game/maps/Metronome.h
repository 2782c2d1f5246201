// Authoring mode's metronome: with it on (M toggles it), a click on every beat of the song's
// grid while the builder runs, in time with the song as the player hears it (the audio offset
// applied as it is to the song). Each click is started in the frame before it is due, that far
// into the frame (a silence before the click), rather than on the frame's boundary. Off
// when a script authors; in the window the last choice is kept in the settings store.
#pragma once

#include "engine/scene/Manager.h"
#include "engine/scene/TypeRegistry.h"

class Metronome : public engine::Manager<Metronome> {
public:
    ENGINE_TYPE(Metronome)

    bool isMetronomeOn = false;
    /// Whether isMetronomeOn is the settings store's (the window) or starts off (a script).
    bool isMetronomeKept = false;
    /// Clicks started so far, and the grid time (seconds of the song) of the last one (-1 none).
    int countClicks = 0;
    float timeLastClick = -1;

    void onStart() override;
    void onUpdate() override;
    void reflect(engine::FieldVisitor& f) override;

private:
    void clickComingBeats();
};
