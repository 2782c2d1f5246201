// The boot loader of "PlayGame": reads the level catalogues, fills the start-up bar (asking for
// the first adverts and having the level menu build the group list on the way), removes the
// authoring objects a normal start does not need, darkens its backdrop and shows the first
// interstitial. In authoring mode it opens the line builder on its first frame instead.
#pragma once

#include <string>

#include "engine/scene/Manager.h"
#include "engine/scene/TypeRegistry.h"
#include "game/data/AssetPaths.h"

namespace engine {
class SceneObject;
class Sprite;
}  // namespace engine

class LOADSTARTGAME : public engine::Manager<LOADSTARTGAME> {
public:
    ENGINE_TYPE(LOADSTARTGAME)

    /// The five catalogues, by resource path ("Levels/1" ...), in group order.
    std::string level1 = AssetPaths::catalogue(1);
    std::string level2 = AssetPaths::catalogue(2);
    std::string level3 = AssetPaths::catalogue(3);
    std::string level4 = AssetPaths::catalogue(4);
    std::string level5 = AssetPaths::catalogue(5);
    /// Authoring objects, destroyed during a normal start.
    engine::SceneObject* PLAYCREATEMAP = nullptr;
    engine::SceneObject* CREATEMAP = nullptr;
    /// The bar: its horizontal clip fraction is the fill.
    engine::Sprite* lineLoading = nullptr;
    /// The backdrop, darkened once the bar is full.
    engine::Sprite* background = nullptr;
    bool isCreateLine = false;
    int idGroupLevel = 1;
    int idSongCreate = 0;
    float wClipRegion = 0;
    bool isLoadAdsVideo = false;
    bool isLoadAdsReward = false;
    bool isLoadGame = false;
    bool isDestroyRac = false;
    bool isShowAdsFirt = false;

    void onStart() override;
    void onUpdate() override;
    void reflect(engine::FieldVisitor& f) override;

    /// Ends start-up: the authoring objects and the boot loader itself go.
    void LoadGameDone();

private:
    void LOADGAME();
    void ShowAdsFirt();
    void readCatalogue(const std::string& path, int group);
    void destroyAuthoring();
};
