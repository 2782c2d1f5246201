// The results' next level and its unlock offer.
#include "game/menus/NextLevel.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/data/GameManager.h"
#include "game/menus/InfoSong.h"
#include "game/menus/LoadOnGameManager.h"

// Finds the card after the played one in the menu's list and offers it on the results after a win.
// onUpdate refreshes the buttons from that card, while the click handlers look it up again instead
// of relying on the last update.
ENGINE_REGISTER(NextLevel);

InfoSong* NextLevel::nextCard() {
    GameManager* gm = GameManager::instance;
    LoadOnGameManager* menu = LoadOnGameManager::instance;
    if (!gm || !menu || !gm->ifsSongPlaying) return nullptr;
    const auto& cards = menu->lstInfoSong;
    // Writing i + 1 < size() also holds for an empty list, where size() - 1 would wrap around. An
    // inactive next card gives null; later cards are not tried.
    for (size_t i = 0; i + 1 < cards.size(); ++i)
        if (cards[i] == gm->ifsSongPlaying)
            return cards[i + 1]->object().activeSelf() ? cards[i + 1] : nullptr;
    return nullptr;
}

void NextLevel::onUpdate() {
    InfoSong* next = GameManager::isWin ? nextCard() : nullptr;
    bool open = next && next->isOpen();
    idNext = next ? next->idSong : 0;
    if (btnNext) btnNext->setActive(open);
    // With no next card, both buttons are hidden.
    if (btnUnlockNext) btnUnlockNext->setActive(next && !open);
    if (txtUnlockNext && next && !open)
        txtUnlockNext->text = next->type == 1 ? "WATCH AD TO UNLOCK NEXT" : "UNLOCK NEXT: " + std::to_string(next->price);
}

void NextLevel::ButtonNext() {
    InfoSong* next = GameManager::isWin ? nextCard() : nullptr;
    if (!next || !next->isOpen() || !GameManager::instance) return;
    // next was fetched before this call, so nothing it resets can change which card starts.
    GameManager::instance->ButtonHome();
    next->SongClick();
}

void NextLevel::ButtonUnlockNext() {
    InfoSong* next = GameManager::isWin ? nextCard() : nullptr;
    if (next && !next->isOpen()) next->SongClick();
}

void NextLevel::reflect(engine::FieldVisitor& f) {
    f.field("ENDGAME", ENDGAME);
    f.field("btnNext", btnNext);
    f.field("btnUnlockNext", btnUnlockNext);
    f.field("txtUnlockNext", txtUnlockNext);
    f.field("idNext", idNext);
}
