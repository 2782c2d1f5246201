// The sound-effect player: the game's short sounds, each played as a one-shot on the audio
// source of its own object (effects overlap, none cuts another off), while the sound switch is on.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Manager.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class AudioSource;
}  // namespace engine

class SFXManager : public engine::Manager<SFXManager> {
public:
    ENGINE_TYPE(SFXManager)

    /// The audio source on this object; taken when the player starts.
    engine::AudioSource* aSource = nullptr;
    engine::ClipRef clipDie;       ///< a run's death
    engine::ClipRef clipWin;       ///< a won run
    engine::ClipRef clipEndGame;   ///< the results panel
    engine::ClipRef clipClick;     ///< a button click
    engine::ClipRef clipPlay;      ///< a level started from its song card
    engine::ClipRef clipBuySong;   ///< a level unlocked
    engine::ClipRef clipTap;       ///< a press of the run, when the tap sound setting is on
    engine::ClipRef clipMetronome; ///< authoring mode's metronome
    /// The sound switch: on when the player starts; set by the sound button.
    static inline bool isVolumeOn = false;

    // Each plays its clip once if the sound switch is on, and does nothing otherwise.
    void ClipDie();
    void ClipWin();
    void ClipEndGame();
    void ClipClick();
    /// ClipClick of the scene's manager, where it has one.
    static void click() {
        if (instance) instance->ClipClick();
    }
    void ClipPlay();
    void ClipBuySong();
    /// The tap sound's click, played as the others are but not listed among them (`played`):
    /// true when it sounded.
    bool ClipTap();
    /// The metronome's click, `delay` seconds from now (listed as "ClipMetronome").
    void ClipMetronome(double delay);

    /// Names of the operations that made a sound since the last call, in order (the scenario
    /// runner's `played`); forgets them.
    std::vector<std::string> takePlayed();

    void onStart() override;
    void reflect(engine::FieldVisitor& f) override;
    static void reflectStatics(engine::FieldVisitor& f);
    static void resetStatics();

private:
    bool sound(const engine::ClipRef& clip, double delay = 0);
    void playClip(const char* operation, const engine::ClipRef& clip, double delay = 0);
    std::vector<std::string> played_;
};
