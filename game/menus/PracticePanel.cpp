// The practice panel's strip of checkpoints and its buttons; see PracticePanel.h.
#include "game/menus/PracticePanel.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Text.h"
#include "game/SceneWidgets.h"
#include "game/audio/SFXManager.h"
#include "game/data/GameManager.h"
#include "game/menus/InfoSong.h"
#include "game/play/PracticeRun.h"

// Open fills the panel from a song card and remembers that card; a press on a numbered button
// hands the card and the button's index to PracticeRun. Buttons are kept between openings and
// reused, so a button's number is fixed when it is made, while its visibility follows the level
// shown.
ENGINE_REGISTER(PracticePanel);

void PracticePanel::Open(InfoSong& card, const std::string& note) {
    if (!PRACTICE || !contentPractice) return;
    // Kept for the later press, so the card must still exist when a checkpoint is chosen.
    card_ = &card;
    countCheckpoint = PracticeRun::checkpoints(card.strLineSong);
    if (txtPracticeSong) txtPracticeSong->text = card.nameSong;
    if (txtPracticeNote) txtPracticeNote->text = countCheckpoint > 0 ? note : "This level has no tap nodes";
    // Makes only the shortfall: with 12 buttons kept and 17 needed, i runs from 12 to 16.
    for (int i = static_cast<int>(buttons_.size()); i < countCheckpoint; ++i) {
        int row = i / kColumns, column = i % kColumns;
        // Columns centre on x = 0, here from -216 to 216; rows go down from the content's origin,
        // row 0 at -48 and row 1 at -144.
        engine::Vec3 at{(static_cast<float>(column) - (kColumns - 1) / 2.0f) * kColumnWidth,
                        -(static_cast<float>(row) + 0.5f) * kRowHeight, -0.1f};
        buttons_.push_back(addButton(scene(), contentPractice, "ButtonCheckpoint", "btn_wide", {96, 80}, at,
                                     std::to_string(i + 1), [this, i] { ButtonCheckpoint(i); }));
    }
    for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->setActive(static_cast<int>(i) < countCheckpoint);
    if (stripPractice) {
        // Rounds up: 11 checkpoints give (11 + 4) / 5 = 3 rows.
        int rows = (countCheckpoint + kColumns - 1) / kColumns;
        stripPractice->contentLength = static_cast<float>(rows) * kRowHeight;
        stripPractice->setScroll(0);
    }
    PRACTICE->setActive(true);
}

void PracticePanel::ButtonCheckpoint(int node) {
    // Returns before the panel is hidden, so a press refused during a map load leaves it open.
    if (!card_ || GameManager::isLoadMap || !PracticeRun::instance) return;
    if (PRACTICE) PRACTICE->setActive(false);
    PracticeRun::instance->Begin(*card_, node);
}

void PracticePanel::ButtonClosePractice() {
    if (PRACTICE) PRACTICE->setActive(false);
    SFXManager::click();
}

void PracticePanel::reflect(engine::FieldVisitor& f) {
    f.field("PRACTICE", PRACTICE);
    f.field("txtPracticeSong", txtPracticeSong);
    f.field("txtPracticeNote", txtPracticeNote);
    f.field("stripPractice", stripPractice);
    f.field("contentPractice", contentPractice);
    f.field("countCheckpoint", countCheckpoint);
}
