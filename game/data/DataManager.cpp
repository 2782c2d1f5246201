// The progress store on the engine's settings store, and its first-run defaults.
#include "game/data/DataManager.h"

#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/store/SettingsStore.h"
#include "game/data/GameManager.h"

ENGINE_REGISTER(DataManager);

const std::string DataManager::KEYLOCK = "KEY LOCK MOXEN";
const std::string DataManager::KEYSTAR = "KEY STAR MOXEN";
const std::string DataManager::KEYPER = "KEY PER MOXEN";
const std::string DataManager::KEYGEM = "KEY GEM MOXEN";
const std::string DataManager::KEYGROUP = "KEY GROUP MOXEN";
const std::string DataManager::KEYSTARGROUP = "KEY STAR GROUP MOXEN";

void DataManager::onCreate() {
    // Each block tests its own sentinel, so a store holding only some defaults gets the rest.
    if (getData(KEYGROUP + "1") != 1)
        for (int g = 1; g <= 5; ++g) setData(KEYGROUP + std::to_string(g), 1);
    if (getData(KEYLOCK + "11") != 1)
        for (int id = 1; id <= 2; ++id)
            for (int g = 1; g <= 5; ++g) setData(KEYLOCK + std::to_string(g) + std::to_string(id), 1);
    if (getData(KEYSTARGROUP + "1") <= 0)
        for (int g = 1; g <= 5; ++g) setData(KEYSTARGROUP + std::to_string(g), 2);
    // Groups 6 to 9 are closed at every launch, whatever the store held.
    for (int g = 6; g <= 9; ++g) setData(KEYGROUP + std::to_string(g), 0);
}

void DataManager::setData(const std::string& key, int i) { engine().store().setInt(key, i); }

int DataManager::getData(const std::string& key) const { return engine().store().getInt(key); }

void DataManager::CheckGroupUnlock() {
    std::string group = std::to_string(GameManager::idGroup);
    for (int i = 1; i <= 20; ++i)
        if (getData(KEYLOCK + group + std::to_string(i)) == 1) countUnlock += 1;
    setData(KEYSTARGROUP + group, countUnlock);
    countUnlock = 0;
}

void DataManager::reflect(engine::FieldVisitor& f) { f.field("countUnlock", countUnlock); }

void DataManager::reflectStatics(engine::FieldVisitor& f) {
    // The visitor takes mutable references; the keys themselves never change.
    std::string keys[6] = {KEYLOCK, KEYSTAR, KEYPER, KEYGEM, KEYGROUP, KEYSTARGROUP};
    const char* names[6] = {"KEYLOCK", "KEYSTAR", "KEYPER", "KEYGEM", "KEYGROUP", "KEYSTARGROUP"};
    for (int i = 0; i < 6; ++i) f.field(names[i], keys[i]);
}
