// A song card: one level of the open group's song list. It shows the level's number, name,
// stars and best perfect percentage, or how to unlock it; a tap buys it with diamonds, asks for a
// rewarded video to unlock it, or starts it; an open level's card also offers practice from a
// checkpoint. The card of the level played last previews its song, and the star plate grows as
// the card passes the focus band.
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class Sprite;
class Text;
}  // namespace engine

class InfoSong : public engine::Behaviour {
public:
    ENGINE_TYPE(InfoSong)

    int idSong = 0;
    std::string nameSong;
    std::string singer;
    float speed = 0;
    /// 0 free, 1 unlocked by a rewarded video, any other value with diamonds.
    int type = 0;
    std::string strLineSong;
    int iStar = 0;
    engine::Sprite* bgStar = nullptr;
    engine::Sprite* bgLevel = nullptr;
    engine::Sprite* sprVideo = nullptr;
    engine::Sprite* sprDiamond = nullptr;
    engine::Text* txtId = nullptr;
    engine::Text* txtName = nullptr;
    engine::Text* txtPercentPer = nullptr;
    engine::Text* txtPrice = nullptr;
    /// The practice button, shown on open levels.
    engine::SceneObject* btnPractice = nullptr;
    int price = 100;
    float fFocus = 1;
    float yDownCenter = 300;
    float yUpCenter = 350;

    /// Wires the card's own button to SongClick and its practice button to ButtonPractice.
    void onCreate() override;
    void onStart() override;
    /// The focus band.
    void onUpdate() override;
    void reflect(engine::FieldVisitor& f) override;

    /// Stores the level's values without redrawing.
    void getInfoSong(int idSong, std::string nameSong, std::string singer, float speed, int type,
                     std::string strLineSong);
    /// Reads the level's progress and redraws; the focused open card previews its song.
    void ShowInfo();
    /// The card's tap action.
    void SongClick();
    /// Opens the practice panel on this level.
    void ButtonPractice();
    /// Starts the level: preview out, play field and loading cover shown, level handed to the
    /// run, loading started. Public so that `tapline sim --play` starts a level as a tap does.
    void PlayNow();
    /// The level can be played: free, or unlocked.
    bool isOpen() const { return !isLocked(); }

private:
    bool isLocked() const;
    std::string levelKey(const std::string& base) const;
};
