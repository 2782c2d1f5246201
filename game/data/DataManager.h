// The progress store: the names of everything the game remembers between launches (locks, best
// stars and percentages, diamonds, open groups, each group's count of unlocked levels), the
// first-run defaults, and the one read and one write over the engine's settings store.
#pragma once

#include <string>

#include "engine/scene/Manager.h"
#include "engine/scene/TypeRegistry.h"

class DataManager : public engine::Manager<DataManager> {
public:
    ENGINE_TYPE(DataManager)

    // The six base keys. A level's key appends the group number, then the level id, in decimal
    // with no separator ("KEY LOCK MOXEN" + "1" + "12"); the group keys append the group only.
    static const std::string KEYLOCK;
    static const std::string KEYSTAR;
    static const std::string KEYPER;
    static const std::string KEYGEM;
    static const std::string KEYGROUP;
    static const std::string KEYSTARGROUP;

    /// Scratch counter of CheckGroupUnlock; 0 between calls.
    int countUnlock = 0;

    /// Writes the first-run defaults that are missing, and closes groups 6 to 9.
    void onCreate() override;

    void setData(const std::string& key, int i);
    /// 0 for a key never written.
    int getData(const std::string& key) const;
    /// Recounts the lock flags equal to 1 of levels 1 to 20 of GameManager::idGroup and stores
    /// the count under KEYSTARGROUP + group.
    void CheckGroupUnlock();

    void reflect(engine::FieldVisitor& f) override;
    static void reflectStatics(engine::FieldVisitor& f);
};
