// The rate card: its star plate grows as the card passes a focus band, and a tap on it opens
// the game's store page.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class Sprite;
}

class InfoRate : public engine::Behaviour {
public:
    ENGINE_TYPE(InfoRate)

    engine::Sprite* bgStar = nullptr;   ///< the star plate, scaled by the focus band
    float fFocus = 1;                   ///< the star plate's scale now
    static constexpr float kDownCenter = 700;
    static constexpr float kUpCenter = 800;
    float yDownCenter = kDownCenter;    ///< lower edge of the focus band (world y)
    float yUpCenter = kUpCenter;        ///< upper edge of the focus band (world y)

    /// The card's tap action: opens GameManager::urlRate, then the click sound.
    void RateClick();

    void onStart() override;
    void onUpdate() override;
    void reflect(engine::FieldVisitor& f) override;
};
