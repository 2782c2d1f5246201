// Adds to "PlayGame" the authoring field and the map placer. The authoring field "PLAYCREATE"
// (hidden until authoring mode shows it) holds the builder "PlayCreateLine" under
// "PLAYCREATEMAP", and the map being built, "CREATEMAP", laid out as a map template: the line
// container "CREATELINE" (MapManager) as child 0, the node container "CREATEDOTTAP"
// (DotTapTapManager) as child 1, and the diamond container "DIAMON". Everything sits at the
// origin, where the run starts, so that a saved track lies under the run. Its heads-up display
// "HUDCREATE" sits on the interface layer at the top of the screen, and the panel that asks
// before leaving with changes not saved, "QUITAUTHOR", in the middle. Beside the builder,
// "BEATGUIDE" shows its head, its segment in progress and the coming beats, and keeps the
// metronome.
#include <string>

#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TiledSprite.h"
#include "game/GameScenes.h"
#include "game/SceneWidgets.h"
#include "game/maps/AuthoringExit.h"
#include "game/maps/AuthoringHud.h"
#include "game/maps/BeatGuide.h"
#include "game/maps/DotTapTapManager.h"
#include "game/maps/MapManager.h"
#include "game/maps/MapSaver.h"
#include "game/maps/Metronome.h"
#include "game/maps/PlayCreateLine.h"
#include "game/maps/SpawnMap.h"
#include "game/maps/TestPlay.h"

namespace {

engine::TemplateRef piece(engine::Scene& scene, const std::string& name) {
    std::string path = "Pieces/" + name;
    return {path, scene.engine().resources().loadTemplate(path)};
}

engine::Text* hudText(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                      const std::string& text, float fontSize, float y, engine::Color color) {
    engine::SceneObject* o = scene.create(name, parent);
    o->setLocalPosition({0, y, -0.1f});
    auto* t = o->add<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->size = {680, fontSize * 1.4f};
    return t;
}

void buildAuthoringHud(engine::Scene& scene, engine::SceneObject* field) {
    engine::SceneObject* holder = scene.create("AuthoringHud");
    holder->setLayer(engine::Layer::Interface);
    auto* hud = holder->add<AuthoringHud>();
    hud->PLAYCREATE = field;
    engine::SceneObject* panel = scene.create("HUDCREATE", holder);
    panel->setLocalPosition({0, 530, -40});
    auto* strip = panel->add<engine::Sprite>();
    strip->sprite = "white";
    // Reaching past the top of the screen, so that it covers the metronome's line at its foot.
    strip->size = {720, 286};
    strip->color = {0.05f, 0.05f, 0.12f, 0.6f};
    hud->txtNextTap = hudText(scene, panel, "txtNextTap", "", 38, 55, engine::Color::white());
    hudText(scene, panel, "txtKeysTap", "Tap / Space: next piece   E: end piece", 26, 5, {1, 1, 1, 0.8f});
    hudText(scene, panel, "txtKeysMore", "R: small piece   T: diamond trail   S: save", 26, -30, {1, 1, 1, 0.8f});
    hud->txtLastSave = hudText(scene, panel, "txtLastSave", "", 24, -70, {1, 0.85f, 0.4f, 1});
    hud->txtSnap = hudText(scene, panel, "txtSnap", "", 24, -100, {0.6f, 0.9f, 1, 1});
    hud->txtMetronome = hudText(scene, panel, "txtMetronome", "", 24, -131, {0.6f, 0.9f, 1, 1});
    panel->setActive(false);
    hud->HUDCREATE = panel;
}

// In front of the heads-up display, whose strip the scrim then dims too.
constexpr float kQuitAuthorDepth = -50;

void buildQuitAuthorPanel(engine::Scene& scene, AuthoringExit& exit) {
    engine::SceneObject* panel =
        addDialog(scene, &exit.object(), "QUITAUTHOR", {620, 640}, {0, 0, kQuitAuthorDepth}, "txtQuitAuthorTitle",
                  "UNSAVED TRACK", "txtQuitAuthorHint", "", &exit.txtQuitAuthorHint);
    addButton(scene, panel, "ButtonSaveQuitAuthor", "btn_wide", {440, 110}, {0, 10, -0.1f}, "SAVE AND LEAVE",
              [&exit] { exit.ButtonSaveQuitAuthor(); });
    addButton(scene, panel, "ButtonQuitAuthor", "btn_wide", {440, 110}, {0, -120, -0.1f}, "DON'T SAVE",
              [&exit] { exit.ButtonQuitAuthor(); });
    addButton(scene, panel, "ButtonCancelQuitAuthor", "btn_wide", {440, 110}, {0, -250, -0.1f}, "STAY",
              [&exit] { exit.ButtonCancelQuitAuthor(); });
    panel->setActive(false);
    exit.QUITAUTHOR = panel;
}

engine::Sprite* guideSprite(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                            const std::string& sprite, engine::Vec2 size, float z, engine::Color color) {
    engine::SceneObject* o = scene.create(name, parent);
    o->setLocalPosition({0, 0, z});
    auto* s = o->add<engine::Sprite>();
    s->sprite = sprite;
    s->size = size;
    s->color = color;
    return s;
}

// The builder's head, its segment in progress and the beat ticks, in front of the pieces (the
// segment behind them), and the metronome; created after the builder, so that they follow
// where it has moved in the same frame.
void buildBeatGuide(engine::Scene& scene, engine::SceneObject* parent, bool keepChoices) {
    engine::SceneObject* holder = scene.create("BEATGUIDE", parent);
    auto* guide = holder->add<BeatGuide>();
    engine::SceneObject* segment = scene.create("BuilderSegment", holder);
    segment->setLocalPosition({0, 0, 0.05f});
    auto* tiled = segment->add<engine::TiledSprite>();
    tiled->sprite = "line";
    tiled->color = engine::Color::white(0.45f);
    segment->setActive(false);
    guide->BuilderSegment = tiled;
    engine::SceneObject* ticks = scene.create("BeatTicks", holder);
    for (size_t i = 0; i < BeatGuide::kMostTicks; ++i) {
        engine::Sprite* tick = guideSprite(scene, ticks, "BeatTick", "white", {110, 8}, -2.5f, engine::Color::white());
        tick->object().setActive(false);
        guide->ticks.push_back(tick);
    }
    guide->BuilderHead = &guideSprite(scene, holder, "BuilderHead", "dot_orange", {36, 36}, -3, engine::Color::white())->object();
    holder->add<Metronome>()->isMetronomeKept = keepChoices;
}

}  // namespace

void buildAuthoringField(engine::Scene& scene, const LaunchOptions& options) {
    scene.create("SpawnMap")->add<SpawnMap>();

    engine::SceneObject* field = scene.create("PLAYCREATE");
    field->setLayer(engine::Layer::World);
    field->setActive(false);

    engine::SceneObject* map = scene.create("CREATEMAP", field);
    engine::SceneObject* lines = scene.create("CREATELINE", map);
    lines->add<MapManager>();
    engine::SceneObject* nodes = scene.create("CREATEDOTTAP", map);
    nodes->add<DotTapTapManager>();
    engine::SceneObject* diamonds = scene.create("DIAMON", map);

    // Before the builder, so that the frame of an Escape holds the builder at once.
    engine::SceneObject* exitHolder = scene.create("AuthoringExit");
    exitHolder->setLayer(engine::Layer::Interface);
    auto* exit = exitHolder->add<AuthoringExit>();
    exit->PLAYCREATE = field;
    buildQuitAuthorPanel(scene, *exit);
    // Before the builder too (see TestPlay.cpp); its line sits at the foot of the screen.
    engine::SceneObject* testHolder = scene.create("TestPlay");
    testHolder->setLayer(engine::Layer::Interface);
    auto* testPlay = testHolder->add<TestPlay>();
    testPlay->PLAYCREATE = field;
    testPlay->CREATEMAP = map;
    engine::Sprite* bar = addSprite(scene, testHolder, "barTestPlay", "white", {720, 56}, {0, -612, -40});
    bar->color = {0.05f, 0.05f, 0.12f, 0.6f};
    testPlay->barTestPlay = &bar->object();
    testPlay->txtTestPlay = addText(scene, testPlay->barTestPlay, "txtTestPlay", "", 28, {0, 0, -0.1f}, {0.6f, 0.9f, 1, 1});
    testPlay->txtTestPlay->size.x = 700;
    testPlay->barTestPlay->setActive(false);

    engine::SceneObject* holder = scene.create("PLAYCREATEMAP", field);
    auto* builder = scene.create("PlayCreateLine", holder)->add<PlayCreateLine>();
    builder->CREATELINE = lines;
    builder->CREATEDOTTAP = nodes;
    builder->DIAMON = diamonds;
    builder->Line_Start_Pre = piece(scene, "Line_Start_Pre");
    builder->Line_End_Pre = piece(scene, "Line_End_Pre");
    builder->Line_Center_Pre = piece(scene, "Line_Center_Pre");
    builder->Line_Conner_Left_Pre = piece(scene, "Line_Conner_Left_Pre");
    builder->Line_Conner_Right_Pre = piece(scene, "Line_Conner_Right_Pre");
    builder->Line_Jump_Pre = piece(scene, "Line_Jump_Pre");
    builder->Line_Small_Pre = piece(scene, "Line_Small_Pre");
    builder->Dot_Tap = piece(scene, "Dot_Tap");
    builder->Diamon = piece(scene, "Diamon");
    builder->isSnapKept = options.author && options.author->inWindow;
    builder->isBeatsInBackground = builder->isSnapKept;
    buildBeatGuide(scene, holder, builder->isSnapKept);

    // Created after the builder, so that a save in the frame of a key E holds its end piece.
    auto* saver = field->add<MapSaver>();
    saver->CREATEMAP = map;
    saver->outPath = options.mapOut;
    buildAuthoringHud(scene, field);
}
