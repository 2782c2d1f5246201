// The level catalogue: five lists of levels, one per group, filled once at start-up from the
// catalogue files (Levels/1.json to Levels/5.json).
#pragma once

#include <string>
#include <vector>

#include "game/data/InfoLevel.h"

namespace engine {
class FieldVisitor;
class Log;
}  // namespace engine

class GetData {
public:
    static std::vector<InfoLevel> listLevel1;
    static std::vector<InfoLevel> listLevel2;
    static std::vector<InfoLevel> listLevel3;
    static std::vector<InfoLevel> listLevel4;
    static std::vector<InfoLevel> listLevel5;

    /// Appends to lst every level of the catalogue text ta, in file order. A text that is not
    /// a catalogue, and each level with a missing or mistyped member, is reported in log
    /// (naming source and the level's position) and skipped; every other level still loads.
    /// A byte that is not UTF-8 reads as U+FFFD, and a name or singer longer than 100
    /// characters is cut to its first 100; each is said in log. Nothing else is touched.
    static void getJsonDataLevel(const std::string& ta, std::vector<InfoLevel>& lst, const std::string& source,
                                 engine::Log& log);
    /// The same, reporting to the running engine's log under the name "catalogue".
    static void getJsonDataLevel(const std::string& ta, std::vector<InfoLevel>& lst);

    /// The list of a group: 2 to 5 pick listLevel2 to listLevel5, any other value listLevel1.
    static std::vector<InfoLevel>& listForGroup(int group);

    /// Reports each list's length under its name.
    static void reflectStatics(engine::FieldVisitor& f);
    static void resetStatics();
};
