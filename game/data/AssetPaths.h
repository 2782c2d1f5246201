// The asset layout: where each kind of level file lives. Resource paths (no extension) are
// looked up through Resources, in the player's overlay first and then in the shipped assets;
// file() names the file a tool writes or reads under one root.
//   Levels/<group>.json            the catalogue of a group
//   Songs/<group>/<id>.<ext>       a level's song (ext: one of songExtensions())
//   Songs/<group>/<id>.beats.json  its beats
//   Map/<group>/<id>.json          its track
#pragma once

#include <string>
#include <vector>

class AssetPaths {
public:
    static constexpr const char* kJson = ".json";

    static std::string catalogue(int group);
    static std::string song(int group, int id);
    static std::string beats(int group, int id);
    static std::string map(int group, int id);

    /// The extensions a song file may have, in the order the clip loader looks for them.
    static const std::vector<std::string>& songExtensions();

    /// The file of resource path `path` with `extension` under `root`.
    static std::string file(const std::string& root, const std::string& path, const std::string& extension = kJson);
};
