// The loading screen between the song list and a run: its cover fades in over the menu, its bar
// fills while the level's map and song load, and the cover fades out to uncover the play field,
// which is then handed to the run. It sits on the cover itself and works only while the cover
// is shown.
#pragma once

#include "engine/scene/Manager.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class SceneObject;
class Sprite;
class Text;
}  // namespace engine

class LoadClickPlay : public engine::Manager<LoadClickPlay> {
public:
    ENGINE_TYPE(LoadClickPlay)

    engine::SceneObject* GAMEMENU = nullptr;
    engine::SceneObject* LOADONGAME = nullptr;
    engine::SceneObject* ENDGAME = nullptr;
    engine::Text* percentLoad = nullptr;
    engine::Sprite* sprLoad = nullptr;
    /// The cover: the sprite on this object.
    engine::Sprite* spr = nullptr;
    float aColor = 0;
    float aLoad = 0;
    bool isLoadOn = false;
    bool isLoading = false;
    bool isLoadOFF = false;
    bool isLoadMap = false;
    bool isLoadSong = false;
    int idSongLoad = 0;

    /// Starts loading level `id` of GameManager::idGroup, from a transparent cover.
    void StartLoad(int id);

    void onUpdate() override;
    void reflect(engine::FieldVisitor& f) override;

private:
    void fadeIn();
    void fillBar();
    void fadeOut();
    void invokeLoadOff();
    void LOADDONE();
    void tint();
    void showBar(bool show);
};
