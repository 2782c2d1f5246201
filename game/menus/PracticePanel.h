// The practice panel PRACTICE, opened by a song card's ButtonPractice: the level's name, a line
// of news (what to do, or how the last practice went) and a strip of checkpoints, one numbered
// button per tap node of the level's track, five to a row, scrolled when there are more than fit.
// Choosing one starts the level there (PracticeRun); the close button and Escape close it.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Manager.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class SceneObject;
class ScrollArea;
class Text;
}  // namespace engine

class InfoSong;

class PracticePanel : public engine::Manager<PracticePanel> {
public:
    ENGINE_TYPE(PracticePanel)

    /// Checkpoint buttons to a row, and the size of a row's slot.
    static constexpr int kColumns = 5;
    static constexpr float kColumnWidth = 108;
    static constexpr float kRowHeight = 96;

    engine::SceneObject* PRACTICE = nullptr;
    engine::Text* txtPracticeSong = nullptr;
    engine::Text* txtPracticeNote = nullptr;
    /// The strip's scroll area and the content that holds the checkpoint buttons.
    engine::ScrollArea* stripPractice = nullptr;
    engine::SceneObject* contentPractice = nullptr;
    /// Checkpoints of the level shown.
    int countCheckpoint = 0;

    /// Opens the panel on the card's level, with `note` under its name.
    void Open(InfoSong& card, const std::string& note = "Choose a tap node to start from");

    // Button operations.
    /// Starts the level at checkpoint `node` (from 0).
    void ButtonCheckpoint(int node);
    void ButtonClosePractice();

    void reflect(engine::FieldVisitor& f) override;

private:
    /// The checkpoint buttons, made as a level needs more; those past countCheckpoint hidden.
    std::vector<engine::SceneObject*> buttons_;
    InfoSong* card_ = nullptr;
};
