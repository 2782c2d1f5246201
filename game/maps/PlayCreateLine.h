// The line builder of authoring mode: the author taps along with the song and every tap drops
// the next corner, jump or start piece of the level's line string where the moving builder is,
// joined to the previous piece by a line segment. Keys add an end piece (E), a small piece (R)
// and a short trail of diamonds (T). It moves and turns exactly as a run does, so a run whose
// taps fall at the same moments follows the built track. With snapping on (N), a tap near a
// point of the song's beat grid drops its pieces where the builder is at that point's moment.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Manager.h"
#include "engine/base/Math.h"
#include "game/maps/BeatSnap.h"
#include "game/maps/BuildHistory.h"
#include "game/maps/SongBeatAnalysis.h"

namespace engine {
class SceneObject;
}

class PlayCreateLine : public engine::Manager<PlayCreateLine> {
public:
    ENGINE_TYPE(PlayCreateLine)

    /// Line container (carries the MapManager), node container, diamond container.
    engine::SceneObject* CREATELINE = nullptr;
    engine::SceneObject* CREATEDOTTAP = nullptr;
    engine::SceneObject* DIAMON = nullptr;
    engine::TemplateRef Line_Start_Pre;
    engine::TemplateRef Line_End_Pre;
    engine::TemplateRef Line_Center_Pre;
    engine::TemplateRef Line_Conner_Left_Pre;
    engine::TemplateRef Line_Conner_Right_Pre;
    engine::TemplateRef Line_Jump_Pre;
    engine::TemplateRef Line_Small_Pre;
    engine::TemplateRef Dot_Tap;
    engine::TemplateRef Diamon;
    int idSong = 0;
    std::string nameSong;
    /// The level's speed in units per second.
    float speedSong = 0;
    std::string strLineSong;
    /// Taps handled so far: the index of the next tap code, and the name of new pieces.
    int countTap = 0;
    /// 0 until the first tap, then speedSong.
    float speedOnGame = 0;
    bool isTapRunGame = false;
    /// Heading in degrees, counter-clockwise positive, never wrapped.
    int angleRosMove = 0;
    bool isDiamon = false;
    int countTimeDiamon = 0;
    /// Frames from one diamond to the next.
    int timeRateDiammon = 10;
    /// Diamonds dropped so far; never reset, so only the first trail drops any.
    int countNumDiamon = 0;
    /// Diamonds in a trail.
    int numDiamon = 10;
    /// Where the next line segment begins (the exit marker read last).
    engine::Vec3 startPos;
    /// Where the last line segment ended (the entry marker read last).
    engine::Vec3 endPos;
    /// Rotation of the last piece placed; the segment arriving at it takes the same.
    float angleLine = 0;
    /// The heading before the last corner or jump.
    int angleConner = 0;
    /// Snapping: steps per beat of the grid taps move to (0 off, 1, 2 or 4); N cycles it.
    int snapDivision = 0;
    /// Whether snapDivision is the settings store's (the window) or starts off (a script).
    bool isSnapKept = false;
    /// The song's beat grid, read when the builder gets its level.
    BeatSnap beatSnap;
    bool isBeatsRead = false;
    /// A song without a beats file has its beats found when the builder gets it: while that
    /// runs, the share analysed (0 to 1). A song that cannot be analysed has no grid.
    bool isBeatsAnalysing = false;
    float shareBeatsAnalysed = 0;
    /// Whether the analysis runs while authoring goes on (the window) or is waited for in the
    /// frame that starts it (a script, whose frames must not depend on the machine's speed).
    bool isBeatsInBackground = false;
    /// Seconds the builder has moved since the first tap: the song's time at this frame's tap.
    double timeSong = 0;
    /// Where and when the last tap was placed: the builder has gone straight on from there.
    engine::Vec3 tapPos;
    double tapTime = 0;
    /// Undo (Z, Ctrl+Z) and redo (Shift+Z, Ctrl+Y), a tap at a time.
    BuildHistory history;

    /// Hands a level to the builder.
    void LoadInfoSong(int idSongs, std::string nameSong, float speedSong, std::string strLineSong);
    /// Ends a copy of the track being built (its line and node containers) with the end piece
    /// that E would place now, where the builder is, and marks its star nodes as E does: the
    /// track a test-play runs before an end piece is placed. The builder and its own track stay
    /// as they are.
    void placeEndOn(engine::SceneObject* lines, engine::SceneObject* nodes);

    void onStart() override;
    void onUpdate() override;
    void reflect(engine::FieldVisitor& f) override;

private:
    enum class Piece { Start, ConnerLeft, ConnerRight, Jump, Small, End };

    void loadBeats();
    void analyseBeats();
    void takeAnalysedBeats();
    void cycleSnap();
    void timeDiamon();
    void tapCreate();
    void placeDotTap();
    void placePiece(Piece kind);
    void placeLine(engine::Vec3 from, engine::Vec3 to);
    void markStars();
    /// A copy of tmpl at world position `at`, turned by rotation and attached to container
    /// keeping its world placement; nullptr when tmpl is missing.
    engine::SceneObject* place(const engine::TemplateRef& tmpl, engine::Vec3 at, float rotation,
                               engine::SceneObject* container);
    /// The builder's x and y at depth z.
    engine::Vec3 here(float z) const;
    /// Where the builder is, on its present heading, at song time t.
    engine::Vec3 pathAt(double t) const;
    /// The world position of marker, which then leaves the track.
    static engine::Vec3 takeMarker(engine::SceneObject* marker);
    static float templateDepth(const engine::TemplateRef& tmpl);

    std::unique_ptr<SongBeatAnalysis> beatAnalysis_;
    /// How late into its frame the first tap came: the builder moves the rest of that frame.
    float startLate_ = 0;
};
