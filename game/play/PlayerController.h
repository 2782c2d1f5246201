// The line's head: the run the player steers. It waits for the first tap, moves the line at the
// level's speed, applies the line string's tap codes (turn left, turn right, jump), judges each
// tap, keeps the line alive while it touches the track, and plays the death and the win.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Manager.h"
#include "engine/base/Math.h"
#include "engine/scene/Routine.h"

namespace engine {
class FieldVisitor;
class SceneObject;
class ParticleEffect;
class Text;
class Sprite;
}  // namespace engine

class Autoplay;
class StatusTap;

class PlayerController : public engine::Manager<PlayerController> {
public:
    ENGINE_TYPE(PlayerController)

    int idSong = 0;
    std::string nameSong;
    float speedSong = 0;
    std::string strLineSong;
    /// Taps made in this run; also the index of the tap code the next tap uses.
    int countTap = 0;
    /// Track pieces ("line", "conner") touched now, plus one per jump still in its grace time.
    int countCollider = 0;
    /// The heading in degrees, counter-clockwise positive, a multiple of 45, never wrapped.
    int angleRosMove = 0;
    /// Where the line glides after a win: the end piece's x and y, the line's own z.
    engine::Vec3 posWin;
    engine::SceneObject* Trail = nullptr;
    engine::SceneObject* TAPTED = nullptr;
    engine::SceneObject* LINESTAR = nullptr;
    engine::SceneObject* DotLine = nullptr;
    engine::SceneObject* dotStar = nullptr;
    engine::ParticleEffect* parDie = nullptr;
    engine::ParticleEffect* parWin = nullptr;
    engine::Text* txtStatusTap = nullptr;
    engine::Sprite* time_line_on = nullptr;
    float fScaleDie = 1;
    StatusTap* sttTap = nullptr;
    float fScaleJump = 1;
    float countTimeJump = 0;
    float angleDie = 0;
    int xPer = 0;
    int xGre = 0;
    int xGoo = 0;
    /// Position of the last tap node or star node touched: the judgement's reference.
    engine::Vec3 vtTap;
    int countShowNode = 0;
    int countShowLine = 0;
    /// The built-in player that taps this run instead of the player (authoring's test-play);
    /// none: the player's own taps.
    Autoplay* autoplay = nullptr;

    /// Deaths since the run object first started (a practice's are not counted).
    static int countDie;
    /// The loaded map's line pieces and tap nodes, in building order (filled by the map reset).
    static std::vector<engine::SceneObject*> listLine;
    static std::vector<engine::SceneObject*> listDotTapTap;
    /// The current run has had its first tap: the line is moving.
    static bool isTapFirt;

    static void reflectStatics(engine::FieldVisitor& f);
    static void resetStatics();
    void reflect(engine::FieldVisitor& f) override;

    void onStart() override;
    void onUpdate() override;
    void onContactBegin(engine::SceneObject& other) override;
    void onContactEnd(engine::SceneObject& other) override;

    /// Hands a level to the run (the song card, when a level is started).
    void LoadInfoSong(int idSong, std::string nameSong, float speedSong, std::string strLineSong);
    /// Handles this frame's tap, if any.
    void MoveMent();
    engine::Routine FrameJumpUp();
    engine::Routine FrameJumpDown();
    /// Ends one jump's grace time.
    void CollTru();
    void TimeLineTap();
    void CheckPerTap();
    /// Shows item count + numId + 1 of lst, if there is one.
    void ShowLine(int count, const std::vector<engine::SceneObject*>& lst, int numId);
    void PlayerDie();
    void PlayerWin();
    void Lose();
    engine::Routine DieRos();
    void LoseShowAds();
    void Win();
    void WinShowADS();
    /// Puts the line back for a new run (the results' replay and home buttons).
    void ResetPlay();
    void resetParticle(engine::ParticleEffect* par, engine::Vec3 pos);
    /// Ends a run still under way, for a restart or a leave (not a death): its jump, its grace
    /// time and whatever else it scheduled are dropped, and the camera stops following.
    void StopRun();

private:
    /// Ends the last run's flights of fly-away dots and the star at once.
    void landFliers();
    /// This frame has a tap: the player's, or the built-in player's choice when it plays.
    bool tapped() const;
    /// Input::pressTime of this frame's tap; the built-in player taps at the frame's start.
    float tapTime() const;
    /// Shows a fly-away dot or the flying star where the line is on screen, with a fresh trail.
    void launchAtLine(engine::SceneObject& flier);
    /// What every tap node and star node does as the line reaches it: reveal the next node and
    /// become the reference of the coming tap's judgement.
    void passNode(const engine::SceneObject& node);
    /// True the first time a node is reached in this run. A star node swells to about eleven
    /// times its size as it bursts, and a run turning past it can touch it again: counted twice,
    /// it would give a fourth star, a second flight and a reveal out of step.
    bool firstReach(const engine::SceneObject& node);
    /// The timing bar's mark of the tap being judged: its distance from its own tap node along
    /// the line, in milliseconds at the run's speed (an early tap has not reached it yet).
    void markTiming(int judgement);
    std::vector<const engine::SceneObject*> nodesReached_;
    /// How much of this frame's span came before its tap's press (tapTime()): the line stood
    /// still through it before the start tap, and was already moved through it before a later
    /// one. The frame's move covers the rest.
    float spanBeforeTap_ = 0;
    /// Taps of this run whose code has a tap node (turns and jumps): the next such tap's node is
    /// listDotTapTap[nodeTaps_], as the line builder placed them.
    int nodeTaps_ = 0;
};
