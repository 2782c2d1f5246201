// The boot loader's catalogue reading, bar bands, darkening and the end of start-up.
#include "game/menus/LOADSTARTGAME.h"

#include <fstream>
#include <sstream>

#include "engine/scene/FieldVisitor.h"
#include "engine/base/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "game/ads/ADS.h"
#include "game/data/GetData.h"
#include "game/menus/LoadOnGameManager.h"

// Fills the per-group level lists once in onStart, then walks through start-up in onUpdate, where
// wClipRegion is both the bar's fill and the clock that picks the next step. The catalogues have
// to be read first, because authoring mode looks its level up in those lists by position.
// Authoring mode and ADS::isEditer both bypass the bar and finish on their first update.
ENGINE_REGISTER(LOADSTARTGAME);

void LOADSTARTGAME::onStart() {
    wClipRegion = 0;
    const std::string* files[5] = {&level1, &level2, &level3, &level4, &level5};
    for (int g = 0; g < 5; ++g) readCatalogue(*files[g], g + 1);
}

void LOADSTARTGAME::readCatalogue(const std::string& path, int group) {
    auto file = resources().findFile(path, {".json"});
    if (!file) {
        // A missing catalogue costs only its own group, as the loop in onStart goes on with the
        // next path.
        log().write(path + ": no level catalogue; group " + std::to_string(group) + " has no levels");
        return;
    }
    std::ifstream in(*file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    GetData::getJsonDataLevel(text.str(), GetData::listForGroup(group), *file, log());
}

void LOADSTARTGAME::onUpdate() {
    // Authoring mode leaves PLAYCREATEMAP and CREATEMAP alive and removes only the loader. The
    // return keeps the bar steps from running on an object that is going away.
    if (isCreateLine) {
        LOADGAME();
        object().destroy();
        return;
    }
    if (ADS::isEditer) {
        LOADGAME();
        LoadGameDone();
        return;
    }
    // At 0.002 a frame the bar takes about 500 frames and a band of 0.2 lasts about 100, so the
    // flags are what stop a step from repeating on every frame of its band.
    if (wClipRegion < 1) {
        wClipRegion += 0.002f;
        // The first band that holds acts; each is at least 0.2 wide, so each acts once.
        if (wClipRegion >= 0.8f) {
            if (!isDestroyRac) {
                destroyAuthoring();
                isDestroyRac = true;
            }
        } else if (wClipRegion > 0.6f) {
            if (!isLoadGame) {
                LOADGAME();
                isLoadGame = true;
            }
        } else if (wClipRegion > 0.4f) {
            if (!isLoadAdsVideo) {
                if (ADS::instance) ADS::instance->RequestInterstitial();
                isLoadAdsVideo = true;
            }
        } else if (wClipRegion > 0.2f) {
            if (!isLoadAdsReward) {
                if (ADS::instance) ADS::instance->RequestRewardBasedVideo();
                isLoadAdsReward = true;
            }
        }
    } else {
        // The last step can land slightly past 1, so the fill is pinned here.
        wClipRegion = 1;
        // Covers a tenth of the remaining way to opaque black per frame: a channel at 1 goes to
        // 0.9, then 0.81, fast at first and then ever slower.
        if (background) background->color = engine::Color::lerp(background->color, {0, 0, 0, 1}, 0.1f);
        if (!isShowAdsFirt) {
            invoke("ShowAdsFirt", 0.1f, [this] { ShowAdsFirt(); });
            isShowAdsFirt = true;
        }
    }
    if (lineLoading) lineLoading->clip = {wClipRegion, 1};
}

void LOADSTARTGAME::destroyAuthoring() {
    // NOTE: the pointers are cleared, since LoadGameDone destroys them again after the bar did.
    for (engine::SceneObject** o : {&PLAYCREATEMAP, &CREATEMAP}) {
        // Goes through the member's own address, so the reset that follows clears the field and
        // not a copy.
        if (*o) (*o)->destroy();
        *o = nullptr;
    }
}

void LOADSTARTGAME::LoadGameDone() {
    destroyAuthoring();
    object().destroy();
}

// In a normal start isCreateLine is false, and LoadGame then ignores the group and song ids.
void LOADSTARTGAME::LOADGAME() {
    if (LoadOnGameManager::instance) LoadOnGameManager::instance->LoadGame(isCreateLine, idGroupLevel, idSongCreate);
}

void LOADSTARTGAME::ShowAdsFirt() {
    if (ADS::instance) ADS::instance->ShowInterstitial();
}

void LOADSTARTGAME::reflect(engine::FieldVisitor& f) {
    f.field("level1", level1);
    f.field("level2", level2);
    f.field("level3", level3);
    f.field("level4", level4);
    f.field("level5", level5);
    f.field("PLAYCREATEMAP", PLAYCREATEMAP);
    f.field("CREATEMAP", CREATEMAP);
    f.field("lineLoading", lineLoading);
    f.field("background", background);
    f.field("isCreateLine", isCreateLine);
    f.field("idGroupLevel", idGroupLevel);
    f.field("idSongCreate", idSongCreate);
    f.field("wClipRegion", wClipRegion);
    f.field("isLoadAdsVideo", isLoadAdsVideo);
    f.field("isLoadAdsReward", isLoadAdsReward);
    f.field("isLoadGame", isLoadGame);
    f.field("isDestroyRac", isDestroyRac);
    f.field("isShowAdsFirt", isShowAdsFirt);
}
