// Saving in authoring mode: the S key (and the scenario runner's `save`) writes the track built
// so far as the level's map template, in the one object format. The write is atomic and keeps
// the file it replaces as "<file>.bak"; a track with no end piece or no tap nodes is refused.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/Manager.h"

namespace engine {
class FieldVisitor;
class SceneObject;
}  // namespace engine

class MapSaver : public engine::Manager<MapSaver> {
public:
    ENGINE_TYPE(MapSaver)

    /// The map being built: the root of the line, node and diamond containers.
    engine::SceneObject* CREATEMAP = nullptr;

    /// Where to save instead of the level's own map file (`tapline author --out`); empty: the
    /// level's own. Set when the scene is built.
    std::string outPath;
    /// The last save's outcome as the log says it ("Map saved: PATH", "Map not saved: WHY");
    /// empty before the first.
    std::string lastSave;

    /// Whether a line container holds an end piece.
    static bool hasEndPiece(const engine::SceneObject& lines);

    /// outPath, or <asset root>/Map/<group>/<level id>.json of the level being built.
    std::string mapFile() const;
    /// Writes the track to path. Returns the reason when it refuses or fails (nothing is then
    /// written); every outcome is also logged.
    std::optional<std::string> SaveMap(const std::string& path);
    /// Whether the track differs from the one saved last or, before any save, whether anything
    /// has been built at all.
    bool hasUnsavedChanges() const;

    void onUpdate() override;
    void reflect(engine::FieldVisitor& f) override;

private:
    std::optional<std::string> refusal() const;

    /// The text written by the last save that succeeded.
    std::optional<std::string> savedText_;
};
