// The level menu manager: switches between normal play and authoring mode at start-up, keeps the
// diamond counter, refreshes the group list, and fills the song list of the group opened with
// one song card per level (built as needed, reused for every later group).
#pragma once

#include <vector>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Manager.h"
#include "engine/scene/TypeRegistry.h"
#include "game/data/InfoLevel.h"

namespace engine {
class SceneObject;
class ScrollArea;
class Sprite;
class Text;
}  // namespace engine

class InfoSong;

class LoadOnGameManager : public engine::Manager<LoadOnGameManager> {
public:
    ENGINE_TYPE(LoadOnGameManager)

    /// Each item of the song list's layout is this long.
    static constexpr float kItemLength = 700;

    engine::SceneObject* GROUPLEVEL = nullptr;
    engine::SceneObject* MEMUGAME = nullptr;
    engine::SceneObject* ONGAME = nullptr;
    engine::SceneObject* PLAYGAME = nullptr;
    engine::SceneObject* PLAYCREATE = nullptr;
    /// Song card templates for even and odd list positions.
    engine::TemplateRef LevelL;
    engine::TemplateRef LevelR;
    /// The closing block after the last shown card.
    engine::SceneObject* textEnd = nullptr;
    engine::SceneObject* Content = nullptr;
    engine::SceneObject* ContentGroupLevel = nullptr;
    engine::ScrollArea* scrollArea = nullptr;
    engine::Text* txtGemData = nullptr;
    engine::Sprite* BGLOAD = nullptr;
    engine::Sprite* bgMenu = nullptr;
    engine::SceneObject* star = nullptr;
    bool isLoadMenu = false;
    /// Every card built, in list order; the first `countShow` show the open group's levels.
    std::vector<InfoSong*> lstInfoSong;

    void onStart() override;
    void reflect(engine::FieldVisitor& f) override;

    /// The start-up entry, called once by the boot loader.
    void LoadGame(bool isCreateLine, int idGroupCreate, int idSongCreate);
    void ReLoadGroupLevel();
    /// Fills the song list with a group's levels.
    void LoadDataMenu(const std::vector<InfoLevel>& lstLevel);
    /// Shows the play field and the loading cover (a level was chosen).
    void setLoadOnGame();
    void updateGemData();

private:
    void SetActiveObj(bool isPlay, bool isCreate);
    void LoadDataCreateLine(int idGroupCre, int idSongCre);
    InfoSong* buildCard(size_t i);
    void markEnd(InfoSong* card, bool isEnd, size_t i);
    void relayout(size_t countShow);

    /// Cards that show a level now.
    int countShow = 0;
    /// The content length the scene gave the list, before any card.
    float baseLength = 0;
};
