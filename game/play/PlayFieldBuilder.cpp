// Adds to "PlayGame" the play field, under the top-level object "PlayField": the line's head
// "PlayerController" with its trail and collider, the fly-away dots under "TAPTED", the flying
// star "dotStar", the particle effects "parDie" and "parWin", and the heads-up objects drawn by
// the interface camera (the status label "txtStatusTap", the star icons under "LINESTAR", the
// time line "time_line_on" with its dot "DotLine", the first tap's hint "txtTapToStart", the
// timing bar "TimingBar" near the bottom, the practice's label "txtPractice"). "PlayField" carries the practice (PracticeRun).
// Every object a PlayerController field refers
// to carries the field's name. The flow's panel adopts "PlayField"; its layers are set here so
// that they survive the move.
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/contacts/BoxCollider.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/GameScenes.h"
#include "game/SceneWidgets.h"
#include "game/play/PlayerController.h"
#include "game/play/PracticeRun.h"
#include "game/play/StatusTap.h"
#include "game/play/TapToStart.h"
#include "game/play/TimingBar.h"
#include "game/play/dotFlyTaped.h"
#include "game/play/dotStarFly.h"

namespace {

// The line's head and the tap nodes share this depth, so that a tap right on its node
// measures 0 (the judgement's distance is taken over x, y and z); it is in front of the track
// pieces (depth 0).
constexpr float kHeadDepth = -2;
// Flights take about 60 frames whatever the distance (each frame closes a growing fraction of
// it), about 2 s at 30 frames a second; at the fastest levels' few taps a second this leaves
// dots to spare.
constexpr int kFlyDots = 20;
// The outline of the heads-up labels: the track's ink, nearly opaque.
constexpr engine::Color kHudInk{0x1c / 255.0f, 0x19 / 255.0f, 0x33 / 255.0f, 0.9f};

// More than a second's taps at the fastest levels, so a mark fades out before it is reused.
constexpr int kTimingMarks = 12;

void addCollider(engine::SceneObject* o, engine::Vec2 size) { o->add<engine::BoxCollider>()->size = size; }

}  // namespace

void buildPlayField(engine::Scene& scene) {
    engine::SceneObject* field = scene.create("PlayField");
    field->setLayer(engine::Layer::World);

    // Heads-up objects, drawn upright by the interface camera above the play.
    engine::SceneObject* hud = scene.create("PlayHud", field);
    hud->setLayer(engine::Layer::Interface);

    engine::SceneObject* status = scene.create("txtStatusTap", hud);
    status->setLocalPosition({0, 380, 0});
    auto* label = status->add<engine::Text>();
    label->fontSize = 56;
    // A song's name on one line, shrinking and then cut to fit.
    label->size = {700, 80};
    // White on the lighter backdrops reads at 2:1; the outline keeps it legible on all of them.
    label->outline = kHudInk;
    label->outlineWidth = 3;
    label->maxLines = 1;
    label->minFontSize = 36;
    status->add<StatusTap>();

    // A dark plate behind the star icons and the time line, which vanish on the lighter
    // backdrops: what they are seen against is then the same on every backdrop.
    addSprite(scene, hud, "PlayHudPlate", "bg_gem_bar", {460, 150}, {0, 520, 0.1f});

    engine::SceneObject* stars = scene.create("LINESTAR", hud);
    stars->setLocalPosition({0, 480, 0});
    for (int i = 0; i < 3; ++i) {
        auto* icon = addSprite(scene, stars, "star" + std::to_string(i + 1), "star", {60, 60});
        icon->object().setLocalPosition({float(i - 1) * 80, 0, 0});
        icon->color = engine::Color::white(0.25f);
        // Untinted, so that a dim star keeps its shape.
        addSprite(scene, &icon->object(), "starRim", "star_rim", {60, 60}, {0, 0, -0.01f});
    }
    // The third icon stands for the win: hidden until the first win shows it, lit.
    stars->child(2)->get<engine::Sprite>()->color = engine::Color::white(1);
    stars->child(2)->setActive(false);

    auto* bar = addSprite(scene, hud, "TimeLine", "time_line_off", {400, 12});
    bar->object().setLocalPosition({0, 560, 0});
    auto* fill = addSprite(scene, &bar->object(), "time_line_on", "time_line_on", {400, 12});
    fill->clip = {0, 1};
    auto* dotLine = addSprite(scene, &fill->object(), "DotLine", "dot_white", {24, 24});
    engine::SceneObject* dotLineObject = &dotLine->object();
    dotLineObject->setTag("dottimeline");
    dotLineObject->setLocalPosition({-200, 0, 0});
    addCollider(dotLineObject, {24, 24});

    // The first tap's hint, below the line's head where it waits; clear until a level is ready.
    engine::Text* hint = addText(scene, hud, "txtTapToStart", "Tap to start", 48, {0, -170, 0});
    hint->color.a = 0;
    hint->object().add<TapToStart>()->txtTapToStart = hint;

    // The timing bar: a faint rule with its centre marked, and the marks, faded out until used.
    engine::SceneObject* timing = &addSprite(scene, hud, "TimingBar", "white", {TimingBar::kHalfWidth * 2, 4})->object();
    timing->setLocalPosition({0, -560, 0});
    timing->get<engine::Sprite>()->color = engine::Color::white(0.25f);
    addSprite(scene, timing, "timingCentre", "white", {3, 22}, {0, 0, -0.05f})->color = engine::Color::white(0.6f);
    auto* timingBar = timing->add<TimingBar>();
    for (int i = 0; i < kTimingMarks; ++i) {
        engine::Sprite* mark = addSprite(scene, timing, "timingMark", "white", {5, 30}, {0, 0, -0.1f});
        mark->color.a = 0;
        timingBar->marks.push_back(mark);
    }

    // "PRACTICE" while practising, above the timing bar.
    engine::Text* practiceLabel = addText(scene, hud, "txtPractice", "PRACTICE", 40, {0, -490, 0}, {1, 0.9f, 0.4f, 1});
    practiceLabel->outline = kHudInk;
    practiceLabel->outlineWidth = 3;
    practiceLabel->object().setActive(false);

    // Practice from a checkpoint, before the line's head (see PracticeRun.h).
    field->add<PracticeRun>()->txtPractice = practiceLabel;

    // The line's head.
    engine::SceneObject* head = scene.create("PlayerController", field);
    head->setTag("Player");
    head->setLocalPosition({0, 0, kHeadDepth});
    auto* headSprite = head->add<engine::Sprite>();
    headSprite->sprite = "dot_white";
    headSprite->size = {30, 30};
    addCollider(head, {20, 20});
    engine::SceneObject* trail = scene.create("Trail", head);
    trail->add<engine::TrailRenderer>()->startWidth = 30;
    auto* player = head->add<PlayerController>();

    // The fly-away dots and the flying star carry a tap or a star from the line to the time line
    // or a star icon, which the interface camera draws: they fly on its layer, from where the
    // line is seen on screen, so that they stay on screen whatever the play camera does. Each
    // dot's layer is its own, for its flight outside its holder.
    engine::SceneObject* tapted = scene.create("TAPTED", field);
    for (int i = 0; i < kFlyDots; ++i) {
        auto* dot = addSprite(scene, tapted, "dotFly", "dot_white", {24, 24});
        engine::SceneObject* o = &dot->object();
        o->setLayer(engine::Layer::Interface);
        o->add<engine::TrailRenderer>();
        o->add<dotFlyTaped>()->dotTimeLine = dotLineObject;
        addCollider(o, {20, 20});
        o->setActive(false);
    }

    auto* starSprite = addSprite(scene, field, "dotStar", "star", {60, 60});
    engine::SceneObject* dotStar = &starSprite->object();
    dotStar->setLayer(engine::Layer::Interface);
    dotStar->add<engine::TrailRenderer>();
    auto* starFly = dotStar->add<dotStarFly>();
    starFly->star1 = stars->child(0);
    starFly->star2 = stars->child(1);
    dotStar->setActive(false);

    engine::SceneObject* parDie = scene.create("parDie", field);
    engine::SceneObject* parWin = scene.create("parWin", field);

    player->Trail = trail;
    player->TAPTED = tapted;
    player->LINESTAR = stars;
    player->DotLine = dotLineObject;
    player->dotStar = dotStar;
    player->parDie = parDie->add<engine::ParticleEffect>();
    player->parWin = parWin->add<engine::ParticleEffect>();
    player->txtStatusTap = label;
    player->time_line_on = fill;
}
