// An object template: a whole object tree with its behaviours and their field values, in the
// one object format (JSON). Piece templates, map templates and saved tracks are all templates.
//
// The format (version 1):
//   { "format": "tapline-object", "version": 1,
//     "object": { "name": "0", "tag": "line", "active": true, "layer": "world",
//                 "position": [x, y, z], "rotation": 0, "scale": 1,
//                 "behaviours": [ { "type": "Sprite", "fields": { "sprite": "dot_white", ... } } ],
//                 "children": [ { ...same shape... } ] } }
// "position", "rotation" and "scale" are local; members left out take their defaults
// (active, no tag, layer inherited, origin, 0, 1); fields left out keep the behaviour's own
// initial values. Unknown versions, unknown behaviour types, mistyped members and trees nested
// more than kMaxDepth objects deep are refused.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/FieldJsonReader.h"
#include "engine/base/Math.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Behaviour;
struct TypeInfo;

class ObjectTemplate {
public:
    static constexpr const char* kFormat = "tapline-object";
    static constexpr int kVersion = 1;
    static constexpr size_t kMaxDepth = 256;

    /// One behaviour of an object: its registered type and the fields the template stores.
    struct BehaviourData {
        const TypeInfo* type = nullptr;
        JsonFields fields;
    };
    /// One object of the tree, as read (already checked) or captured.
    struct Node {
        std::string name;
        std::string tag;
        bool active = true;
        Layer layer = Layer::Inherit;
        Vec3 position;
        float rotation = 0;
        float scale = 1;
        std::vector<BehaviourData> behaviours;
        std::vector<Node> children;

        /// Whether one of its behaviours is of that registered type.
        bool carries(const std::string& type) const;
    };

    /// Parses and checks a whole template. On failure returns nothing and sets error to a
    /// message naming `source` and the place ("Map/1/3.json: object/children/4/behaviours/0:
    /// unknown behaviour type \"Foo\"").
    static std::optional<ObjectTemplate> parse(const std::string& text, const std::string& source,
                                               std::string& error);
    /// Captures an object tree as it is now (its current placement, flags and field values).
    /// References to objects outside the tree are written as null, unless keepOutsideRefs (an
    /// in-memory copy of a scene object, whose copy keeps pointing at the same outside objects).
    static ObjectTemplate fromObject(const SceneObject& root, bool keepOutsideRefs = false);

    /// The whole document, ready to be written.
    nlohmann::json toJson() const;
    /// The root of the tree.
    const Node& root() const { return root_; }
    const std::string& source() const { return source_; }

    /// Objects and behaviours outside the tree that an in-memory copy refers to; a reference is
    /// written as {"outside": index}.
    struct Outside {
        std::vector<SceneObject*> objects;
        std::vector<Behaviour*> behaviours;
    };
    const Outside& outside() const { return outside_; }

private:
    Node root_;
    std::string source_;
    Outside outside_;
};

}  // namespace engine
