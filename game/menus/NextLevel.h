// The way on from a won level: the results show ButtonNext when the next level of the song list
// is open, and it starts that level as a tap on its card does (back to the list, then the card's
// start, loading screen and all). When the next level is locked, its card's unlock offer shows
// in its place and does what a tap on the locked card does (diamonds or a rewarded video).
#pragma once

#include "engine/scene/Manager.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class InfoSong;

class NextLevel : public engine::Manager<NextLevel> {
public:
    ENGINE_TYPE(NextLevel)

    /// The results panel this sits on, and the two buttons (ButtonNext, ButtonUnlockNext).
    engine::SceneObject* ENDGAME = nullptr;
    engine::SceneObject* btnNext = nullptr;
    engine::SceneObject* btnUnlockNext = nullptr;
    engine::Text* txtUnlockNext = nullptr;
    /// The id of the level ButtonNext or the offer stands for; 0 for none.
    int idNext = 0;

    /// Keeps the buttons in step with the next card while the results are open (an unlock made
    /// meanwhile turns the offer into ButtonNext).
    void onUpdate() override;
    void reflect(engine::FieldVisitor& f) override;

    void ButtonNext();
    void ButtonUnlockNext();

private:
    /// The card after the one that started the run, or none (the last level, or no run).
    static InfoSong* nextCard();
};
