// Runs a parsed scenario script on a headless game, command by command, printing each `dump`
// as one line of JSON.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <vector>

#include "tools/sim/ScriptCommand.h"
#include "tools/sim/ScriptError.h"

namespace engine {
class SceneObject;
class Screenshot;
}  // namespace engine

class SimContext;

class SimRunner {
public:
    /// Frames a `drag` lasts: the press, ten frames of movement, the release.
    static constexpr int kDragFrames = 12;

    SimRunner(SimContext& ctx, std::ostream& out);
    ~SimRunner();

    /// Runs every command in order; stops at the first that fails and returns why.
    std::optional<ScriptError> run(const std::vector<ScriptCommand>& script);

private:
    /// The command's fault, or nothing.
    std::optional<std::string> execute(const ScriptCommand& c);
    std::optional<std::string> click(const Selector& s);
    std::optional<std::string> drag(const Selector& s, engine::Vec2 delta);
    std::optional<std::string> until(const ScriptCommand& c);
    std::optional<std::string> expect(const Condition& condition);
    /// The selected object, if it is there and active in the hierarchy; else the fault.
    engine::SceneObject* target(const Selector& s, const char* command, std::string* error);
    /// Presses at `from`, moves by `delta` over ten frames and releases.
    void dragFrames(engine::Vec2 from, engine::Vec2 delta);
    /// Drags the scroll area holding the selected object until its centre is inside the area's
    /// viewport, as a user would, when it is not yet.
    void scrollIntoView(const Selector& s);
    std::optional<nlohmann::ordered_json> valueOf(const Condition& condition);
    /// `pref KEY VALUE`: an integer written to the progress store as the game's own write does.
    std::optional<std::string> pref(const std::string& key, int32_t value);
    /// `ad close` runs frames until the advert's close button appears (an interstitial's
    /// countdown) and clicks it through the hit test; `ad reward` runs the rewarded video on
    /// screen to its end at once, running no frame.
    std::optional<std::string> ad(const std::string& action);
    /// `save [PATH]`: authoring mode's save of the built track; an empty path means the level's
    /// own map file. A save the game refuses returns the game's message.
    std::optional<std::string> save(const std::string& path);
    /// "Map not saved: WHY" when a save the game refused (authoring's S key) was logged after the
    /// log's first `logged` lines; nothing otherwise.
    std::optional<std::string> refusedSave(size_t logged);
    /// `shot FILE`: the current frame rendered to a PNG file.
    std::optional<std::string> shot(const std::string& file);

    SimContext* ctx_;
    std::ostream* out_;
    std::unique_ptr<engine::Screenshot> screenshot_;   // made at the first shot, kept for the run's next
};
