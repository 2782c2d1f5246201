// Reads the one object format from its text straight into an object template's tree, checking
// every member as it comes. It listens to the JSON reader's events rather than building the
// whole document first: a long map is hundreds of thousands of
// values, and a document of them costs more to build and free than the tree it becomes.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/format/JsonEventParser.h"
#include "engine/scene/ObjectTemplate.h"

namespace engine {

class TemplateReader : private JsonEventParser::Events {
public:
    /// Reads a whole document into root. On failure returns the problem with its place
    /// ("object/children/4/scale: expected a number"); the checks of the document's own
    /// members come first, then the first problem of the tree in the order of the text.
    static std::optional<std::string> read(const std::string& text, ObjectTemplate::Node& root);

private:
    enum class In { Document, Node, Position, Behaviours, Behaviour, Fields, Children, Value };
    struct Frame {
        In in;
        std::string segment;  // this container's step in a problem's place
        size_t count = 0;     // elements so far (arrays)
    };

    /// Where a problem was found: at a plain value, at a container just opened, or at the
    /// end of the innermost open container.
    enum class At { Value, Opening, Closing };

    explicit TemplateReader(ObjectTemplate::Node& root) : root_(&root) {}
    std::optional<std::string> outcome();

    // A value where the open container expects it; a container's start also opens it. A
    // problem never stops the reading: the text is read to its end, so that a syntax error
    // anywhere wins.
    void value(nlohmann::json&& v);
    void open(bool object);
    void close();
    void memberOfNode(nlohmann::json&& v);
    void openInNode(bool object);
    /// Resolves the open behaviour's type and checks its fields: the problem, or empty.
    std::string closeBehaviour();
    /// Records the tree's first problem and skips the rest of the tree.
    void fail(const std::string& what, At at = At::Value);
    std::string place(const std::string& member = {}) const;
    ObjectTemplate::Node& node() { return *nodes_.back(); }

    void null() override { value(nullptr); }
    void boolean(bool v) override { value(v); }
    void integer(int64_t v) override { value(v); }
    void unsignedInteger(uint64_t v) override { value(v); }
    void number(double v) override { value(v); }
    void string(std::string& v) override;
    void key(std::string& k) override;
    void startObject() override { open(true); }
    void endObject() override { close(); }
    void startArray() override { open(false); }
    void endArray() override { close(); }

    ObjectTemplate::Node* root_;
    std::vector<Frame> frames_;
    std::vector<ObjectTemplate::Node*> nodes_;    // the open nodes, innermost last
    std::vector<nlohmann::json*> values_;         // open containers inside a field's value
    std::string key_;                             // the member whose value comes next
    size_t skip_ = 0;                             // containers still open in a skipped value
    bool syntaxError_ = false;
    bool documentIsObject_ = false;
    bool hasObject_ = false;
    std::optional<nlohmann::json> format_, version_;  // as read (null: not a plain value)
    std::optional<std::string> typeName_;  // of the open behaviour, if a string
    std::string treeProblem_;
    std::string behaviourProblem_;  // a member problem, reported after the type's own
    // One behaviour of each type, only ever read: checking fields needs their declarations,
    // not a fresh behaviour for every piece of a long map.
    std::map<const TypeInfo*, std::unique_ptr<Behaviour>> probes_;
};

}  // namespace engine
