// Which scene object a script means: `NAME` or `TYPE` (the first object of that name, or carrying
// a behaviour of that class), `X#k` for the k-th match from 0, and `A/B` for B searched below the
// first match of A. Objects are searched depth first in child order from the scene's top level,
// active or not.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

class Selector {
public:
    /// Reads a selector; on a malformed one returns nothing and says why in *error.
    static std::optional<Selector> parse(const std::string& text, std::string* error);

    /// The object meant, or nullptr when nothing matches.
    engine::SceneObject* resolve(const engine::Scene& scene) const;
    const std::string& text() const { return text_; }

private:
    struct Part {
        std::string key;  // an object name or a behaviour class name
        int index = 0;    // which match, from 0
    };
    static bool matches(const engine::SceneObject& o, const std::string& key);

    std::string text_;
    std::vector<Part> parts_;
};
