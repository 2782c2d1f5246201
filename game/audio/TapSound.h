// The "Tap sound" setting: when on, every press the run reads makes a short click through the
// sound-effect player's source (obeying the sound switch), apart from the six effects the game
// plays at its fixed moments. Off by default; kept in the progress store across launches, under
// a key written only when the player switches it.
#pragma once

#include <string>

#include "engine/scene/Manager.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class Sprite;
class Text;
}  // namespace engine

class TapSound : public engine::Manager<TapSound> {
public:
    ENGINE_TYPE(TapSound)

    /// The store key: 1 when on.
    static const std::string KEYTAPSOUND;

    /// The settings row's switch picture and its "On"/"Off".
    engine::Sprite* sprTapSound = nullptr;
    engine::Text* txtStatusTapSound = nullptr;
    bool isTapSound = false;
    /// Clicks made since launch (what the scenario runner can count).
    int countClick = 0;

    /// Reads the setting from the store and shows it.
    void onStart() override;
    void reflect(engine::FieldVisitor& f) override;

    /// The settings row's button: switches the setting and keeps it.
    void ButtonTapSound();
    /// A press of the run: the click, when the setting is on.
    void PlayTap();

private:
    void show();
};
