// A group card of the group list: shows whether its group is open and how far the player has
// got in it, opens the group's song list when tapped, and slides out of the way (and back) with
// its neighbours. Its object's name is its group number.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class Sprite;
class Text;
}  // namespace engine

class InfoGroupLevel : public engine::Behaviour {
public:
    ENGINE_TYPE(InfoGroupLevel)

    int idGroup = 0;
    engine::Text* txtCompele = nullptr;
    engine::Sprite* bgStatusLevel = nullptr;
    /// Home world x, taken when the card starts.
    float xOldGroup = 0;

    /// Wires the card's own button to ButtonOnGroupClick.
    void onCreate() override;
    void onStart() override;
    /// The slide, 2000 units a second.
    void onUpdate() override;
    void reflect(engine::FieldVisitor& f) override;

    /// The lock picture and the completion line.
    void ShowGroup();
    void ButtonOnGroupClick();

private:
    bool isOpen() const;
    void moveX(float distance);
    void setX(float x);
};
