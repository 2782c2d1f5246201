// Selector parsing and the depth-first search it stands for.
#include "tools/sim/Selector.h"

#include <charconv>
#include <functional>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

// Reads a selector into a chain of parts split at '/', and later finds the object they lead to.
// parse makes "A#1/B" into A with index 1 and B with index 0, and refuses a part without a name,
// as in "A//B". resolve then searches the scene for the first part and the children of each found
// object for the next, using matches to test an object.
std::optional<Selector> Selector::parse(const std::string& text, std::string* error) {
    Selector s;
    s.text_ = text;
    size_t begin = 0;
    while (true) {
        size_t end = text.find('/', begin);
        std::string part = text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        Part p;
        size_t hash = part.find('#');
        p.key = part.substr(0, hash);
        if (p.key.empty()) {
            *error = "bad selector '" + text + "': empty name";
            return std::nullopt;
        }
        if (hash != std::string::npos) {
            std::string k = part.substr(hash + 1);
            auto [ptr, ec] = std::from_chars(k.data(), k.data() + k.size(), p.index);
            if (k.empty() || ec != std::errc() || ptr != k.data() + k.size() || p.index < 0) {
                *error = "bad selector '" + text + "': '#' must be followed by a match number from 0";
                return std::nullopt;
            }
        }
        s.parts_.push_back(std::move(p));
        if (end == std::string::npos) break;
        begin = end + 1;
    }
    return s;
}

// An object that fits by name and by behaviour still counts as one match.
bool Selector::matches(const engine::SceneObject& o, const std::string& key) {
    if (o.name() == key) return true;
    for (const auto& b : o.behaviours())
        if (key == b->typeName()) return true;
    return false;
}

engine::SceneObject* Selector::resolve(const engine::Scene& scene) const {
    // The k-th match among `objects` and everything below them, depth first.
    auto search = [](const std::vector<engine::SceneObject*>& objects, const Part& part) {
        int seen = 0;
        engine::SceneObject* found = nullptr;
        std::function<bool(engine::SceneObject*)> visit = [&](engine::SceneObject* o) {
            // Cuts off the whole subtree, so nothing below a destroyed object is counted.
            if (o->destroyed()) return false;
            // seen grows only on a match, as && stops before it otherwise: with index 2, two
            // matches are passed over and the third is returned.
            if (matches(*o, part.key) && seen++ == part.index) {
                found = o;
                return true;
            }
            for (engine::SceneObject* c : o->children())
                if (visit(c)) return true;
            return false;
        };
        for (engine::SceneObject* o : objects)
            if (visit(o)) break;
        return found;
    };
    // parse leaves at least one part, so front() is valid.
    engine::SceneObject* current = search(scene.roots(), parts_.front());
    // The search starts at the children, so an object is never found below itself.
    for (size_t i = 1; current && i < parts_.size(); ++i) current = search(current->children(), parts_[i]);
    return current;
}
