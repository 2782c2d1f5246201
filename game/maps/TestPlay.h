// Test-play in authoring mode: P plays the track built so far from its start with the built-in
// player, B lets the author play it. The run is the game's own, on a copy of the track placed on
// the play field as a saved map would be; a track with no end piece yet ends where the builder
// is. A win at the end piece or a death stays on screen for kEndSeconds, Escape ends it at once,
// and authoring comes back exactly where it left off: the builder, its track, its undo history,
// the song's place and the snapping were held, not touched. A test-play stores nothing: no
// best, no diamonds, no death counted.
#pragma once

#include <string>

#include "engine/scene/Manager.h"
#include "engine/base/Math.h"
#include "engine/scene/TypeRegistry.h"
#include "game/play/Autoplay.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class TestPlay : public engine::Manager<TestPlay> {
public:
    ENGINE_TYPE(TestPlay)

    /// Seconds a test-play's win or death stays on screen before authoring comes back.
    static constexpr float kEndSeconds = 2;

    /// The authoring field, and the map being built in it.
    engine::SceneObject* PLAYCREATE = nullptr;
    engine::SceneObject* CREATEMAP = nullptr;
    /// The strip at the foot of the screen and its line: the test-play keys in authoring,
    /// "TEST-PLAY" during one.
    engine::SceneObject* barTestPlay = nullptr;
    engine::Text* txtTestPlay = nullptr;
    /// A test-play is on the play field.
    bool isTestPlay = false;
    /// It is the built-in player's (P), not the author's (B).
    bool isAutoplay = false;

    /// A test-play is under way (false when there is no test-play behaviour).
    static bool running() { return instance && instance->isTestPlay; }

    /// Starts a test-play of the track built so far; refused (and said on the label) before the
    /// first tap.
    void StartTestPlay(bool autoplay);
    /// Back to authoring, where it left off.
    void EndTestPlay();

    void onUpdate() override;
    void reflect(engine::FieldVisitor& f) override;

private:
    /// What a test-play changes outside the builder, as it was before it.
    struct Held {
        bool isStartGame = false, isWin = false, isLose = false, isTapFirt = false;
        int countNote = 0, countPer = 0, countGre = 0, countGoo = 0, iStar = 0, countDie = 0;
        int idSong = 0;
        std::string nameSong, strLineSong, status;
        float speedSong = 0;
        bool isCreateLine = false, isFollowMe = false;
        float angleCam = 0, camRotation = 0;
        engine::Vec3 camPosition;
        float fPitch = 1, fVolume = 1, fVolumeShow = 0;
        // The panels' flags: normal-play root, menu, play field, loading screen, results, stars.
        bool shown[6] = {};
    };

    std::string refusal() const;
    /// Holds the game's statics a test-play changes in held_, or puts them back from it.
    void keepStatics(bool restore);
    void showLabel();
    /// The panels a test-play shows or hides, in the order of Held::shown.
    void panels(engine::SceneObject* out[6]) const;

    Held held_;
    Autoplay player_;
    /// The run has won or died: its end is on screen.
    bool ending_ = false;
    /// Authoring came back in the last frame: its song goes on in this one.
    bool resumeSong_ = false;
    std::string notice_;
};
