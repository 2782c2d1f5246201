// Runs a parsed scenario script on a headless game, command by command, printing each `dump`
// as one line of JSON.
#pragma once

#include <iosfwd>
#include <optional>
#include <vector>

#include "tools/sim/ScriptCommand.h"
#include "tools/sim/ScriptError.h"

namespace engine {
class SceneObject;
}  // namespace engine

class SimContext;

class SimRunner {
public:
    /// Frames a `drag` lasts: the press, ten frames of movement, the release.
    static constexpr int kDragFrames = 12;

    SimRunner(SimContext& ctx, std::ostream& out) : ctx_(&ctx), out_(&out) {}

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

    SimContext* ctx_;
    std::ostream* out_;
};
