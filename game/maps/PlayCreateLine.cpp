// The line builder's per-frame steps: diamond timer, keys, taps, movement; and the placing of
// pieces from their templates, with the markers that fix where line segments join them.
#include "game/maps/PlayCreateLine.h"

#include "engine/scene/Clock.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Input.h"
#include "engine/format/JsonNumbers.h"
#include "engine/base/Log.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/store/SettingsStore.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/contacts/BoxCollider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TiledSprite.h"
#include "game/audio/SongManager.h"
#include "game/data/AssetPaths.h"
#include "game/data/GameManager.h"
#include "game/maps/MapManager.h"
#include "game/play/nodeTap.h"

// Turns key presses and taps into track pieces dropped at the builder's current position. Each
// frame runs the diamond timer, then the keys, then a tap, and moves the builder last, so a piece
// lands where the builder stood before that frame's step. tapCreate picks the piece from the tap
// code at countTap and changes the heading; placePiece puts it down and joins it to the one
// before. The joint runs through startPos, which keeps a piece's exit point until the next piece's
// entry closes the segment.
ENGINE_REGISTER(PlayCreateLine);

namespace {
// The line segment's collider is as wide as the track, whatever its sprite's width.
constexpr float kLineWidth = 160;
constexpr float kDiamondDepth = -1;
// The snapping the author chose last, kept between windows.
const char* const KEYAUTHORSNAP = "AUTHORSNAP";
}  // namespace

void PlayCreateLine::LoadInfoSong(int idSongs, std::string nameSong_, float speedSong_, std::string strLineSong_) {
    idSong = idSongs;
    nameSong = std::move(nameSong_);
    speedSong = speedSong_;
    strLineSong = std::move(strLineSong_);
    // Read in the next update: the level's group is set after this call.
    isBeatsRead = false;
}

void PlayCreateLine::placeEndOn(engine::SceneObject* lines, engine::SceneObject* nodes) {
    // The builder's own placing, pointed at the copy; what it changes of the builder goes back.
    engine::SceneObject* ownLines = CREATELINE;
    engine::SceneObject* ownNodes = CREATEDOTTAP;
    engine::Vec3 ownEnd = endPos;
    float ownAngle = angleLine;
    CREATELINE = lines;
    CREATEDOTTAP = nodes;
    placePiece(Piece::End);
    CREATELINE = ownLines;
    CREATEDOTTAP = ownNodes;
    endPos = ownEnd;
    angleLine = ownAngle;
}

void PlayCreateLine::loadBeats() {
    isBeatsRead = true;
    beatSnap.setBeats({});
    beatAnalysis_.reset();
    isBeatsAnalysing = false;
    std::string path = "Songs/" + std::to_string(GameManager::idGroup) + "/" + std::to_string(idSong) + ".beats";
    auto file = resources().findFile(path, {".json"});
    if (!file) {
        analyseBeats();
        return;
    }
    std::string error;
    if (auto beats = BeatSnap::readBeats(*file, error))
        beatSnap.setBeats(std::move(*beats));
    else
        log().write("Beats not read: " + error);
}

void PlayCreateLine::analyseBeats() {
    auto song = resources().findFile(AssetPaths::song(GameManager::idGroup, idSong), AssetPaths::songExtensions());
    if (!song) {
        log().write("No beat grid: the song has no beats file and no sound file to find them in");
        return;
    }
    beatAnalysis_ = std::make_unique<SongBeatAnalysis>(*song);
    isBeatsAnalysing = true;
    shareBeatsAnalysed = 0;
    if (!isBeatsInBackground) beatAnalysis_->wait();
}

void PlayCreateLine::takeAnalysedBeats() {
    shareBeatsAnalysed = static_cast<float>(beatAnalysis_->share());
    if (!beatAnalysis_->finished()) return;
    if (beatAnalysis_->beats())
        beatSnap.setBeats(*beatAnalysis_->beats());
    else
        log().write("No beat grid: " + beatAnalysis_->error());
    beatAnalysis_.reset();
    isBeatsAnalysing = false;
}

void PlayCreateLine::cycleSnap() {
    // Without a grid there is nothing to snap to: the choice stays as it is.
    if (!beatSnap.hasGrid()) return;
    snapDivision = BeatSnap::nextDivision(snapDivision);
    if (isSnapKept) engine().store().setInt(KEYAUTHORSNAP, snapDivision);
}

void PlayCreateLine::onStart() {
    angleRosMove = 0;
    countTap = 0;
    speedOnGame = 0;
    isTapRunGame = false;
    countTimeDiamon = 0;
    countNumDiamon = 0;
    timeRateDiammon = 10;
    numDiamon = 10;
    startPos = {};
    timeSong = 0;
    if (isSnapKept) snapDivision = BeatSnap::validDivision(engine().store().getInt(KEYAUTHORSNAP));
}

void PlayCreateLine::onUpdate() {
    if (!isBeatsRead) loadBeats();
    if (beatAnalysis_) takeAnalysedBeats();
    timeDiamon();
    if (input().keyDown("E")) placePiece(Piece::End);
    if (input().keyDown("R")) placePiece(Piece::Small);
    if (input().keyDown("T")) isDiamon = true;
    if (input().keyDown("N")) cycleSnap();
    // Shift and Ctrl come with the plain key too: redo is asked first.
    if (input().keyDown("Shift+Z") || input().keyDown("Ctrl+Shift+Z") || input().keyDown("Ctrl+Y"))
        history.redo(*this);
    else if (input().keyDown("Z"))
        history.undo(*this);
    if (input().pointerDownFree() || input().keyDown("Space")) tapCreate();
    if (isTapRunGame) {
        // The run's own move, so that a run tapping at the same moments passes exactly over the
        // tap nodes.
        // In the first tap's frame, from the press's moment on, as the line's head sets off.
        float seconds = time().deltaTime() - startLate_;
        startLate_ = 0;
        object().setPosition(engine::alongHeading(object().position(), object().rotation(), speedOnGame * seconds));
        timeSong += seconds;
        log().note(engine::floatToJson(speedOnGame).dump());
    }
}

// Counts frames, not seconds. From zeroed counters, a rate of 10 and 10 diamonds drop one on every
// tenth call and the last on the hundredth; the next call clears isDiamon.
void PlayCreateLine::timeDiamon() {
    if (!isDiamon) return;
    if (countNumDiamon >= numDiamon) {
        isDiamon = false;
        return;
    }
    if (++countTimeDiamon < timeRateDiammon) return;
    place(Diamon, here(kDiamondDepth), 0, DIAMON);
    ++countNumDiamon;
    countTimeDiamon = 0;
}

void PlayCreateLine::tapCreate() {
    // The press came this far into the span of time the frame stands for, which begins where
    // the builder is now (the window's presses; a script's all come at the span's start).
    float late = input().pressTime();
    if (countTap < static_cast<int>(strLineSong.size())) history.beginStep(*this);
    if (countTap == 0) {
        if (SongManager::instance) {
            SongManager::instance->LoadsongMap(idSong);
            SongManager::instance->PlaySongRun(late);
        }
        speedOnGame = speedSong;
        isTapRunGame = true;
        timeSong = 0;
        tapPos = object().position();
        tapTime = 0;
        startLate_ = late;
        late = 0;
    }
    if (countTap >= static_cast<int>(strLineSong.size())) return;
    // A snapped tap drops its pieces at the beat's place on the builder's path, ahead of the
    // builder when early, behind it when late; the builder then goes on from there on its new
    // heading as if the tap had come on the beat. Unsnapped, a press later into the frame drops
    // them where the builder was at the press's moment, as the run judges it there.
    const double pressAt = timeSong + late;
    std::optional<double> beat = countTap == 0 ? std::nullopt : beatSnap.snap(pressAt, tapTime, snapDivision);
    if (!beat && late > 0) beat = pressAt;
    if (beat) object().setPosition(pathAt(*beat));
    tapPos = object().position();
    tapTime = beat.value_or(timeSong);
    switch (strLineSong[countTap]) {
        case '0':
            placePiece(Piece::Start);
            break;
        case '1':
            placeDotTap();
            angleConner = angleRosMove;
            angleRosMove += 45;
            placePiece(Piece::ConnerLeft);
            break;
        case '2':
            placeDotTap();
            angleConner = angleRosMove;
            angleRosMove -= 45;
            placePiece(Piece::ConnerRight);
            break;
        case '3':
            placeDotTap();
            angleConner = angleRosMove;
            placePiece(Piece::Jump);
            break;
        default:
            break;
    }
    ++countTap;
    object().setLocalRotation(static_cast<float>(angleRosMove));
    if (beat) object().setPosition(pathAt(timeSong));
}

void PlayCreateLine::placeDotTap() {
    // The heading has not turned yet: the node takes the heading before the turn.
    if (auto* node = place(Dot_Tap, here(templateDepth(Dot_Tap)), static_cast<float>(angleRosMove), CREATEDOTTAP))
        node->setName(std::to_string(countTap));
}

void PlayCreateLine::placePiece(Piece kind) {
    const engine::TemplateRef* tmpl = nullptr;
    switch (kind) {
        case Piece::Start: tmpl = &Line_Start_Pre; break;
        case Piece::ConnerLeft: tmpl = &Line_Conner_Left_Pre; break;
        case Piece::ConnerRight: tmpl = &Line_Conner_Right_Pre; break;
        case Piece::Jump: tmpl = &Line_Jump_Pre; break;
        case Piece::Small: tmpl = &Line_Small_Pre; break;
        case Piece::End: tmpl = &Line_End_Pre; break;
    }
    bool conner = kind == Piece::ConnerLeft || kind == Piece::ConnerRight;
    // For a corner this is the heading the builder arrived with. placeLine reads angleLine, so the
    // segment leading to the corner gets the arrival angle as well.
    float rotation = static_cast<float>(conner ? angleConner : angleRosMove);
    angleLine = rotation;
    // The end piece lies at the start piece's depth, not its own.
    float z = templateDepth(kind == Piece::End ? Line_Start_Pre : *tmpl);
    engine::SceneObject* piece = place(*tmpl, here(z), rotation, CREATELINE);
    // Without a piece startPos stays as it was, so the next segment starts from the last exit
    // read.
    if (!piece) return;
    piece->setName(std::to_string(countTap));

    // The jump's markers sit inside its holder (child 0), the others' on the piece itself.
    engine::SceneObject* markers = kind == Piece::Jump ? piece->child(0) : piece;
    if (!markers) return;
    // A start piece has just an exit, as child 0, and an end piece just an entry; the others hold
    // the entry at 0 and the exit at 1. Both are fetched before either is taken, since detaching
    // one can shift the other's index.
    engine::SceneObject* entry = kind == Piece::Start ? nullptr : markers->child(0);
    engine::SceneObject* exit = kind == Piece::End ? nullptr : markers->child(kind == Piece::Start ? 0 : 1);
    engine::Vec3 entryAt = entry ? entry->position() : engine::Vec3{};
    engine::Vec3 exitAt = exit ? exit->position() : engine::Vec3{};
    if (entry) takeMarker(entry);
    if (exit) takeMarker(exit);
    // The segment must be placed before startPos is overwritten, as it begins at the previous
    // piece's exit. With that exit at y 100 and this entry at y 400, straight above it, the
    // segment is 300 long.
    if (entry) {
        endPos = entryAt;
        placeLine(startPos, endPos);
    }
    if (exit) startPos = exitAt;
    if (kind == Piece::End) markStars();
}

// Places the segment at from and stretches it along its own y axis to the distance between the
// points. Its direction comes from angleLine, not from the points, so placePiece must set that
// first.
void PlayCreateLine::placeLine(engine::Vec3 from, engine::Vec3 to) {
    engine::SceneObject* line = place(Line_Center_Pre, from, angleLine, CREATELINE);
    if (!line) return;
    line->setName(std::to_string(countTap));
    float length = engine::Vec3::distance(from, to);
    if (auto* tiled = line->get<engine::TiledSprite>()) {
        tiled->size = {tiled->size.x, length};
        tiled->setColliderOn(true);
    }
    if (auto* box = line->get<engine::BoxCollider>()) {
        box->setSize({kLineWidth, length});
        // Moves the box's centre to the middle of the segment: 150 from the start for a length of
        // 300.
        box->setOffset({0, length * 0.5f});
    }
}

void PlayCreateLine::markStars() {
    if (!CREATEDOTTAP || !CREATELINE) return;
    auto* record = CREATELINE->get<MapManager>();
    int n = static_cast<int>(CREATEDOTTAP->childCount());
    if (record) record->countNote = n;
    if (n == 0) return;
    // Integer division puts the stars a quarter and half of the way through: 10 nodes give indices
    // 2 and 5, 3 give 0 and 1, and a single node gets both. Neither index can reach n.
    int i1 = n / 4;
    int i2 = (n * 2) / 4;
    for (int i : {i1, i2}) {
        engine::SceneObject* node = CREATEDOTTAP->child(static_cast<size_t>(i));
        if (auto* sprite = node->get<engine::Sprite>()) sprite->sprite = "dot_star";
        if (auto* tap = node->get<nodeTap>()) tap->isStar = true;
        node->setTag("nodestar");
    }
    if (record) {
        record->iStarOne = i1;
        record->iStarTwo = i2;
    }
}

engine::SceneObject* PlayCreateLine::place(const engine::TemplateRef& tmpl, engine::Vec3 at, float rotation,
                                           engine::SceneObject* container) {
    if (!tmpl) return nullptr;
    engine::SceneObject* copy = scene().instantiate(*tmpl.tmpl, nullptr);
    if (!copy) return nullptr;
    copy->setPosition(at);
    copy->setRotation(rotation);
    // Attached last and with its world placement kept, so the container's own position does not
    // shift the copy. Without a container it stays at the top level.
    if (container) copy->setParent(container, true);
    return copy;
}

engine::Vec3 PlayCreateLine::here(float z) const {
    engine::Vec3 p = object().position();
    return {p.x, p.y, z};
}

engine::Vec3 PlayCreateLine::pathAt(double t) const {
    engine::Vec2 dir = engine::headingDirection(object().rotation());
    double along = static_cast<double>(speedOnGame) * (t - tapTime);
    return {static_cast<float>(tapPos.x + dir.x * along), static_cast<float>(tapPos.y + dir.y * along), tapPos.z};
}

engine::Vec3 PlayCreateLine::takeMarker(engine::SceneObject* marker) {
    engine::Vec3 at = marker->position();
    // Out of the piece at once, so that a save in this very frame holds no markers.
    marker->setParent(nullptr, false);
    marker->destroy();
    return at;
}

float PlayCreateLine::templateDepth(const engine::TemplateRef& tmpl) {
    if (!tmpl) return 0;
    return tmpl.tmpl->root().position.z;
}

void PlayCreateLine::reflect(engine::FieldVisitor& f) {
    f.field("CREATELINE", CREATELINE);
    f.field("CREATEDOTTAP", CREATEDOTTAP);
    f.field("DIAMON", DIAMON);
    f.field("Line_Start_Pre", Line_Start_Pre);
    f.field("Line_End_Pre", Line_End_Pre);
    f.field("Line_Center_Pre", Line_Center_Pre);
    f.field("Line_Conner_Left_Pre", Line_Conner_Left_Pre);
    f.field("Line_Conner_Right_Pre", Line_Conner_Right_Pre);
    f.field("Line_Jump_Pre", Line_Jump_Pre);
    f.field("Line_Small_Pre", Line_Small_Pre);
    f.field("Dot_Tap", Dot_Tap);
    f.field("Diamon", Diamon);
    f.field("idSong", idSong);
    f.field("nameSong", nameSong);
    f.field("speedSong", speedSong);
    f.field("strLineSong", strLineSong);
    f.field("countTap", countTap);
    f.field("speedOnGame", speedOnGame);
    f.field("isTapRunGame", isTapRunGame);
    f.field("angleRosMove", angleRosMove);
    f.field("isDiamon", isDiamon);
    f.field("countTimeDiamon", countTimeDiamon);
    f.field("timeRateDiammon", timeRateDiammon);
    f.field("countNumDiamon", countNumDiamon);
    f.field("numDiamon", numDiamon);
    f.field("startPos", startPos);
    f.field("endPos", endPos);
    f.field("angleLine", angleLine);
    f.field("angleConner", angleConner);
    f.field("snapDivision", snapDivision);
    f.field("isSnapKept", isSnapKept);
    f.field("isBeatsAnalysing", isBeatsAnalysing);
    f.field("shareBeatsAnalysed", shareBeatsAnalysed);
    f.field("isBeatsInBackground", isBeatsInBackground);
}
