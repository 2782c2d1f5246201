// Leaving authoring mode with Escape. Authoring is a launch of its own (`tapline author`), so
// leaving it closes the game. With changes not saved yet it asks first on the QUITAUTHOR panel:
// save and leave, leave without saving, or stay; the field and its song hold still meanwhile, so
// that staying goes on exactly where it was. Escape on the panel stays.
#pragma once

#include "engine/scene/Manager.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class AuthoringExit : public engine::Manager<AuthoringExit> {
public:
    ENGINE_TYPE(AuthoringExit)

    /// The authoring field, and the panel that asks.
    engine::SceneObject* PLAYCREATE = nullptr;
    engine::SceneObject* QUITAUTHOR = nullptr;
    /// The panel's line under its title: what is not saved, or why the save was refused.
    engine::Text* txtQuitAuthorHint = nullptr;

    void onUpdate() override;
    void reflect(engine::FieldVisitor& f) override;

    /// The panel is open.
    bool asking() const;

    // Button operations of the panel.
    /// Saves the track and leaves; a refused or failed save keeps the panel open and says why.
    void ButtonSaveQuitAuthor();
    /// Leaves, dropping the changes.
    void ButtonQuitAuthor();
    /// Closes the panel: authoring goes on from where it was held.
    void ButtonCancelQuitAuthor();

private:
    void ask();
    void leave();
    void hold(bool held);

    bool songHeld_ = false;
};
