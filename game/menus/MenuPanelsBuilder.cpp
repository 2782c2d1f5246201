// The settings and help panels, the results panel, the add-diamond and no-connection panels, and
// the quit confirmation, and the notice that progress cannot be saved.
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/audio/TapSound.h"
#include "game/data/GameManager.h"
#include "game/data/ProgressNotice.h"
#include "game/menus/BackKey.h"
#include "game/menus/MenuBuilders.h"
#include "game/menus/NextLevel.h"
#include "game/menus/PauseManager.h"
#include "game/menus/PracticePanel.h"
#include "game/menus/TimingResult.h"
#include "game/SceneWidgets.h"

namespace {

// Builds the menu's overlay panels and ties each to the manager that runs it: click handlers call
// back into the manager, and pointers to the parts that change at run time are stored in its
// fields. The handlers keep references or pointers to those managers, so a manager has to outlive
// its buttons. Panels are left hidden once built. Positions are relative to the parent's centre
// with y up, and a smaller z lies nearer the viewer, which is why children sit at -0.1. Order
// matters in one place: buildProgressNotice looks up the quit panel's hint by name, so
// buildQuitPanel has to run first.
const engine::Color kDim{1, 1, 1, 0.8f};
// The help's text inside its 640-wide panel.
constexpr float kHelpWidth = 580;

// A settings row: a toggle button with its picture, a caption and its "On"/"Off" status.
void addToggle(engine::Scene& scene, engine::SceneObject* panel, const char* button, const char* caption,
               const char* picture, const char* status, float y, std::function<void()> onClick,
               engine::Sprite*& sprite, engine::Text*& text) {
    // Caption at the left; the "On"/"Off" status beside the switch, whose knob covers its middle.
    engine::Text* name = addText(scene, panel, std::string("txt") + caption, caption, 44, {-120, y, -0.1f});
    // Text boxes are centred on their position, so this one runs from -270 to 30 and the captions
    // of all rows share the left edge at -270.
    name->align = -1;
    name->size.x = 300;
    engine::SceneObject* b = addButton(scene, panel, button, "", {200, 90}, {200, y, -0.1f}, "", std::move(onClick));
    // sprite and text are references to the caller's pointers, so these assignments fill the
    // manager's own fields and let it change the picture and the status later.
    sprite = addSprite(scene, b, picture, "btnsetting1", {200, 90}, {0, 0, -0.1f});
    text = addText(scene, b, status, "On", 36, {-170, 0, -0.2f}, kDim);
    // The status is a child of the button: its centre is at 200 - 170 = 30 in the panel and its
    // box ends at 90. Aligned right, it stays 10 short of the switch, which starts at 100,
    // whatever its length.
    text->align = 1;
    text->size.x = 120;
}

// A diamond count beside its icon: left-aligned in a box that starts at `left`, right of the icon.
engine::Text* addCount(engine::Scene& scene, engine::SceneObject* panel, const char* name, const char* text,
                       engine::Vec3 left) {
    constexpr float kWidth = 260;
    // Half the width turns the wanted left edge into a centre. With left.x = -30 the centre is 100
    // and the box runs from -30 to 230, so a growing number extends to the right and does not run
    // into the icon.
    engine::Text* count = addText(scene, panel, name, text, 56, {left.x + kWidth / 2, left.y, left.z});
    count->align = -1;
    count->size.x = kWidth;
    return count;
}

}  // namespace

void buildSettings(engine::Scene& scene, engine::SceneObject* parent, GameManager& gm) {
    engine::SceneObject* setting = addPanel(scene, parent, "SETTING", "bg_panel", {640, 900}, {0, -40, kCoverDepth});
    addScrim(scene, setting);
    addText(scene, setting, "txtSettingTitle", "SETTINGS", 64, {0, 360, -0.1f});
    addToggle(scene, setting, "ButtonSound", "Sound", "sprSound", "txtStatusSound", 230, [&gm] { gm.ButtonSound(); },
              gm.sprSound, gm.txtStatusSound);
    addToggle(scene, setting, "ButtonMusic", "Music", "sprMusic", "txtStatusMusic", 110, [&gm] { gm.ButtonMusic(); },
              gm.sprMusic, gm.txtStatusMusic);
    // The row exists only if TapSound was created before this runs. The pointer is captured by
    // value because tap is a local of this if statement.
    if (TapSound* tap = TapSound::instance)
        addToggle(scene, setting, "ButtonTapSound", "Tap sound", "sprTapSound", "txtStatusTapSound", -10,
                  [tap] { tap->ButtonTapSound(); }, tap->sprTapSound, tap->txtStatusTapSound);
    addButton(scene, setting, "HelpButton", "btn_wide", {440, 100}, {0, -140, -0.1f}, "HOW TO PLAY",
              [&gm] { gm.HelpButton(); });
    addButton(scene, setting, "ButtonRate", "btn_wide", {440, 100}, {0, -260, -0.1f}, "RATE US",
              [&gm] { gm.ButtonRate(); });
    // The corner button keeps 5 units inside the panel: 270 + 45 = 315 of 320 across, and 400 + 45
    // = 445 of 450 up. The other close buttons keep the same margin, so move them along with their
    // panel's size.
    addButton(scene, setting, "HideSettingButton", "btn_close", {90, 90}, {270, 400, -0.1f}, "",
              [&gm] { gm.HideSettingButton(); });
    setting->setActive(false);
    // buildMenus passes this field to buildCalibration right after this function, so it has to be
    // set by the time we return.
    gm.SETTING = setting;

    engine::SceneObject* help = addPanel(scene, parent, "HELP", "bg_panel", {640, 900}, {0, -40, kCoverDepth});
    addScrim(scene, help);
    addText(scene, help, "txtHelpTitle", "HOW TO PLAY", 64, {0, 360, -0.1f});
    const char* paragraphs[] = {"Tap to start the line with the song.",
                                "Tap at each corner to turn, and at each gap to jump.",
                                "Stay on the track until the end.",
                                "Tap right on the dots for PERFECT: one diamond for every percent."};
    // Each paragraph wraps in the panel and the next starts half a line below where it ends, as
    // measured in the font.
    float top = 260;
    for (const char* paragraph : paragraphs) {
        engine::Text* label = addText(scene, help, "txtHelpLine", paragraph, 32, {0, top, -0.1f}, kDim);
        // The width has to be set before layout() is called, since it decides where the lines
        // break and so how tall the paragraph is.
        label->size.x = kHelpWidth;
        const engine::TextLayout& drawn = label->layout();
        label->size.y = drawn.height();
        // The label was created with its centre at top; now that the height is known it moves down
        // by half of it. For example, two lines of 40 from top = 260 give a height of 80, a centre
        // at 220, and the next top at 260 - 80 - 20 = 160.
        label->object().setLocalPosition({0, top - drawn.height() / 2, -0.1f});
        top -= drawn.height() + drawn.lineHeight / 2;
    }
    addButton(scene, help, "OFFHelpButton", "btn_wide", {300, 100}, {0, -340, -0.1f}, "BACK",
              [&gm] { gm.OFFHelpButton(); });
    help->setActive(false);
    gm.HELP = help;
}

void buildResults(engine::Scene& scene, engine::SceneObject* parent, GameManager& gm) {
    engine::SceneObject* end = addPanel(scene, parent, "ENDGAME", "bg_endgame", {720, 1280}, {0, 0, kPanelDepth});
    engine::Color faded = engine::Color::white(0.9f);
    // A level's name takes at most two lines, shrinking and then cut to fit, and stays above
    // the stars.
    gm.txtNameSong = addText(scene, end, "txtNameSong", "", 52, {0, 460, -0.1f});
    gm.txtNameSong->size.x = 640;
    gm.txtNameSong->maxLines = 2;
    gm.txtNameSong->minFontSize = 36;
    gm.sprStarEndGame = addSprite(scene, end, "sprStarEndGame", "star_0", {420, 140}, {0, 300, -0.1f});
    gm.txtPercentPer = addText(scene, end, "txtPercentPer", "", 60, {0, 150, -0.1f}, {1, 0.9f, 0.4f, 1});
    // The three counts and their captions share the columns -200, 0 and 200, each caption 40 below
    // its count, so a column has to be moved in both places.
    gm.txtXper = addText(scene, end, "txtXper", "", 40, {-200, 40, -0.1f}, faded);
    gm.txtXgre = addText(scene, end, "txtXgre", "", 40, {0, 40, -0.1f}, faded);
    gm.txtXgoo = addText(scene, end, "txtXgoo", "", 40, {200, 40, -0.1f}, faded);
    addText(scene, end, "txtPerfectCaption", "PERFECT", 24, {-200, 0, -0.1f}, kDim);
    addText(scene, end, "txtGreatCaption", "GREAT", 24, {0, 0, -0.1f}, kDim);
    addText(scene, end, "txtGoodCaption", "GOOD", 24, {200, 0, -0.1f}, kDim);
    engine::Sprite* track = addSprite(scene, end, "TimeLineEnd", "time_line_off", {500, 16}, {0, -80, -0.1f});
    // The lit strip is a child of the unlit track with the same size and centre, so it covers the
    // track exactly where its clip lets it show.
    gm.endTimeLine = addSprite(scene, &track->object(), "endTimeLine", "time_line_on", {500, 16}, {0, 0, -0.1f});
    gm.endTimeLine->clip = {0, 1};
    addSprite(scene, end, "iconEndGem", "icon_diamond", {70, 70}, {-80, -200, -0.1f});
    gm.txtEndGem = addCount(scene, end, "txtEndGem", "+0", {-30, -200, -0.1f});
    // This component gets an object of its own outside ENDGAME, so hiding the results does not
    // deactivate it.
    auto* timing = scene.create("TimingResult")->add<TimingResult>();
    timing->txtTimingResult = addText(scene, end, "txtTimingResult", "", 30, {0, -130, -0.1f}, kDim);
    // timing is a local pointer, so the handler copies it; captured by reference it would dangle
    // once this function returns. The same goes for next below.
    timing->btnApplyOffset = addButton(scene, end, "ButtonApplyOffset", "btn_wide", {440, 80}, {0, -290, -0.1f}, "",
                                       [timing] { timing->ButtonApplyOffset(); });
    // addButton returns the button's object and not its label, so a caption that changes at run
    // time is added as a separate text whose pointer can be kept.
    timing->txtApplyOffset = addText(scene, timing->btnApplyOffset, "txtApplyOffset", "", 30, {0, 0, -0.1f});
    timing->btnApplyOffset->setActive(false);
    addButton(scene, end, "ButtonHome", "btn_home", {160, 160}, {-150, -420, -0.1f}, "", [&gm] { gm.ButtonHome(); });
    addButton(scene, end, "ButtonReplay", "btn_replay", {160, 160}, {150, -420, -0.1f}, "",
              [&gm] { gm.ButtonReplay(); });
    // Below Home and Replay: the next level, or its card's unlock offer.
    auto* next = end->add<NextLevel>();
    // Unlike TimingResult, this component sits on the panel itself and is inactive along with it.
    // Its two buttons share one spot at y = -570, so at most one may show at a time;
    // NextLevel::onUpdate sees to that.
    next->ENDGAME = end;
    next->btnNext = addButton(scene, end, "ButtonNext", "btn_wide", {320, 90}, {0, -570, -0.1f}, "NEXT LEVEL",
                              [next] { next->ButtonNext(); });
    next->btnUnlockNext = addButton(scene, end, "ButtonUnlockNext", "btn_wide", {440, 90}, {0, -570, -0.1f}, "",
                                    [next] { next->ButtonUnlockNext(); });
    next->txtUnlockNext = addText(scene, next->btnUnlockNext, "txtUnlockNext", "", 30, {0, 0, -0.1f});
    next->btnNext->setActive(false);
    next->btnUnlockNext->setActive(false);
    end->setActive(false);
    // PauseManager::resultsOpen reads this field to tell whether the R key should replay the
    // level.
    gm.ENDGAME = end;
}

void buildGemPanels(engine::Scene& scene, engine::SceneObject* parent, GameManager& gm) {
    engine::SceneObject* add = addPanel(scene, parent, "ADDGEM", "bg_panel", {620, 600}, {0, 0, kOverlayDepth});
    addScrim(scene, add);
    addText(scene, add, "txtAddGemTitle", "DIAMONDS", 60, {0, 220, -0.1f});
    addSprite(scene, add, "iconAddGem", "icon_diamond", {80, 80}, {-90, 100, -0.1f});
    gm.txtAddGem = addCount(scene, add, "txtAddGem", "0", {-40, 100, -0.1f});
    // The amount is only text here and in the button's caption below; the handler is given no
    // number, so changing these words does not change what is granted.
    addText(scene, add, "txtAddGemHint", "Watch a video for 50 diamonds", 32, {0, 0, -0.1f}, kDim);
    addButton(scene, add, "ButtonAdsGem", "btn_wide", {420, 110}, {0, -120, -0.1f}, "WATCH +50",
              [&gm] { gm.ButtonAdsGem(); });
    addButton(scene, add, "ButtonOff", "btn_close", {90, 90}, {260, 250, -0.1f}, "", [&gm] { gm.ButtonOff(); });
    add->setActive(false);
    gm.ADDGEM = add;

    // One step nearer than ADDGEM, so this message covers the diamond panel if both are open.
    engine::SceneObject* connect = addPanel(scene, parent, "CONNECT", "bg_panel", {620, 480}, {0, 0, kOverlayDepth - 1});
    addScrim(scene, connect);
    addText(scene, connect, "txtConnectTitle", "NO VIDEO", 60, {0, 150, -0.1f});
    addText(scene, connect, "txtConnectHint", "Check your connection and try again.", 30, {0, 40, -0.1f}, kDim);
    addButton(scene, connect, "ButtonOffConnect", "btn_wide", {300, 100}, {0, -120, -0.1f}, "OK",
              [&gm] { gm.ButtonOffConnect(); });
    connect->setActive(false);
    gm.CONNECT = connect;
}

void buildPracticePanel(engine::Scene& scene, engine::SceneObject* parent) {
    // The component stands on its own object rather than on the panel, so it stays active while
    // the panel is hidden.
    auto& practice = *scene.create("PracticePanel")->add<PracticePanel>();
    engine::SceneObject* panel = addPanel(scene, parent, "PRACTICE", "bg_panel", {620, 900}, {0, -40, kOverlayDepth});
    addScrim(scene, panel);
    addText(scene, panel, "txtPracticeTitle", "PRACTICE", 64, {0, 360, -0.1f});
    practice.txtPracticeSong = addText(scene, panel, "txtPracticeSong", "", 40, {0, 280, -0.1f});
    practice.txtPracticeNote = addText(scene, panel, "txtPracticeNote", "", 28, {0, 205, -0.1f}, kDim);
    for (engine::Text* line : {practice.txtPracticeSong, practice.txtPracticeNote}) {
        line->size.x = 560;
        // The song's name stays on one line and shrinks from 40 to 28 at the least; the note may
        // take two lines and shrinks from 28 to 19.6.
        line->maxLines = line == practice.txtPracticeSong ? 1 : 2;
        line->minFontSize = line->fontSize * 0.7f;
    }
    // Centred at 205, the note's box spans 160 to 250, which leaves 10 above the strip's top edge
    // at 150.
    practice.txtPracticeNote->size.y = 90;
    // The strip: rows of numbered checkpoints, scrolled by a drag when they do not all fit.
    constexpr float kStripHeight = PracticePanel::kRowHeight * 6;
    engine::SceneObject* strip = scene.create("stripPractice", panel);
    // Subtracting half the height pins the strip's top edge at 150 however tall the rows are. The
    // content's origin is then raised by the same half, so rows are laid out downwards from that
    // edge. With rows of 80, the height is 480, the centre is at -90, and the content starts at
    // -90 + 240 = 150.
    strip->setLocalPosition({0, 150 - kStripHeight / 2, -0.1f});
    auto* area = strip->add<engine::ScrollArea>();
    area->size = {PracticePanel::kColumnWidth * PracticePanel::kColumns, kStripHeight};
    engine::SceneObject* content = scene.create("contentPractice", strip);
    content->setLocalPosition({0, kStripHeight / 2, -0.1f});
    area->content = content;
    // practice is a reference, so capturing it by reference binds to the component itself and
    // stays valid after this function returns.
    addButton(scene, panel, "ButtonClosePractice", "btn_close", {90, 90}, {260, 400, -0.1f}, "",
              [&practice] { practice.ButtonClosePractice(); });
    panel->setActive(false);
    practice.PRACTICE = panel;
    practice.stripPractice = area;
    practice.contentPractice = content;
}

void buildPausePanel(engine::Scene& scene, engine::SceneObject* parent, PauseManager& pause) {
    engine::SceneObject* panel = addPanel(scene, parent, "PAUSE", "bg_panel", {620, 720}, {0, 0, kOverlayDepth});
    addScrim(scene, panel);
    // Resume apart from the other two, and the panel's middle clear of buttons.
    addText(scene, panel, "txtPauseTitle", "PAUSED", 64, {0, 260, -0.1f});
    // Resume spans 85 to 195 and Restart -125 to -15, a gap of 100 around the centre, while
    // Restart and Home are only 30 apart.
    addButton(scene, panel, "ButtonResume", "btn_wide", {420, 110}, {0, 140, -0.1f}, "RESUME",
              [&pause] { pause.ButtonResume(); });
    addButton(scene, panel, "ButtonRestart", "btn_wide", {420, 110}, {0, -70, -0.1f}, "RESTART",
              [&pause] { pause.ButtonRestart(); });
    addButton(scene, panel, "ButtonPauseHome", "btn_wide", {420, 110}, {0, -210, -0.1f}, "HOME",
              [&pause] { pause.ButtonPauseHome(); });
    panel->setActive(false);
    pause.PAUSE = panel;

    // A child of parent and not of the panel, because ButtonResume hides the panel and shows the
    // countdown in its place.
    pause.txtCountdown = addText(scene, parent, "txtCountdown", "3", 220, {0, 120, kOverlayDepth});
    pause.txtCountdown->object().setActive(false);

    // In a top corner of the play field, clear of the time line and the star icons.
    engine::SceneObject* hud = scene.find("PlayHud");
    // The button reaches 340 across and 610 up, so it keeps 20 from the right edge and 30 from the
    // top of the 720 x 1280 screen.
    engine::SceneObject* corner = addButton(scene, hud, "ButtonPause", "white", {80, 80}, {300, 570, -0.1f}, "",
                                            [&pause] { pause.ButtonPause(); });
    corner->get<engine::Sprite>()->color = {0, 0, 0, 0.35f};
    // Two bars 12 wide at -11 and 11 leave a gap of 10 between them and form the pause sign.
    for (float x : {-11.0f, 11.0f}) addSprite(scene, corner, "bar", "white", {12, 40}, {x, 0, -0.05f});
    // PauseManager::onUpdate shows it during a run that is not paused.
    corner->setActive(false);
    pause.btnPause = corner;
}

void buildQuitPanel(engine::Scene& scene, engine::SceneObject* parent, BackKey& back) {
    // addDialog creates the hint itself and hands it back through this pointer, which is used
    // right below.
    engine::Text* hint = nullptr;
    // Nearer than CONNECT at -1 and the other overlays at kOverlayDepth, so the question shows
    // above whichever is open. Keep the name txtQuitHint in step with buildProgressNotice, which
    // searches for it.
    engine::SceneObject* quit = addDialog(scene, parent, "QUITGAME", {620, 440}, {0, 0, kOverlayDepth - 2},
                                          "txtQuitTitle", "QUIT TAPLINE?", "txtQuitHint",
                                          ProgressNotice::kProgressSaved, &hint);
    // Room for the two lines of "Your latest progress could not be saved." (see ProgressNotice).
    hint->size.y = 96;
    hint->maxLines = 2;
    addButton(scene, quit, "ButtonCancelQuit", "btn_wide", {240, 100}, {-140, -110, -0.1f}, "STAY",
              [&back] { back.ButtonCancelQuit(); });
    addButton(scene, quit, "ButtonQuitGame", "btn_wide", {240, 100}, {140, -110, -0.1f}, "QUIT",
              [&back] { back.ButtonQuitGame(); });
    quit->setActive(false);
    back.QUITGAME = quit;
}

void buildProgressNotice(engine::Scene& scene) {
    engine::SceneObject* root = scene.create("ProgressNotice");
    // This object has no parent, so it needs the interface layer set here; the other panels hang
    // below PLAYGAME, which buildMenus puts on that layer.
    root->setLayer(engine::Layer::Interface);
    root->setLocalPosition({0, 0, kNoticeDepth});
    auto* notice = root->add<ProgressNotice>();
    // Centred at -595 with a height of 90, the banner spans -640 to -550: flush with the bottom
    // edge and as wide as the screen.
    engine::Sprite* banner = addSprite(scene, root, "bgProgressNotice", "white", {720, 90}, {0, -595, 0});
    banner->color = {0.55f, 0.05f, 0.05f, 1};
    notice->banner = &banner->object();
    notice->label = addText(scene, notice->banner, "txtProgressNotice", "", 30, {0, 0, -0.1f});
    notice->label->size.x = 680;
    // Only the banner is hidden. The component is on the root, which stays active and can bring
    // the banner back.
    notice->banner->setActive(false);
    // If the hint is not found, quitHint is simply left unset.
    if (engine::SceneObject* hint = scene.find("txtQuitHint")) notice->quitHint = hint->get<engine::Text>();
}
