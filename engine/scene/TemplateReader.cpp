/*
 * Fills a tree of template nodes from JSON text in one pass, without first holding the whole
 * document as a JSON value. The parser reports keys, strings, other values and the opening and
 * closing of containers, and the innermost entry of a stack of frames decides what each event
 * means. Nodes are written straight into the caller's root, with side stacks pointing at the node
 * and the raw field value now open. A problem in the tree is recorded and the rest of that tree is
 * skipped by counting containers, while the document's own members are still read. The message is
 * chosen only after parsing ends, so the order of those members does not matter.
 */
#include "engine/scene/TemplateReader.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/FieldJsonReader.h"
#include "engine/format/JsonEventParser.h"
#include "engine/format/JsonNumbers.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

namespace {

// What a node's member must be, for the message when it is not ("expected a string"); empty
// for a name no node has.
const char* expectation(const std::string& member) {
    if (member == "name" || member == "tag") return "expected a string";
    if (member == "active") return "expected true or false";
    if (member == "layer") return "expected \"world\" or \"interface\"";
    if (member == "position") return "expected an array of 3 numbers";
    if (member == "rotation" || member == "scale") return "expected a number";
    if (member == "behaviours" || member == "children") return "expected an array";
    return "";
}

const char* kBehaviourShape = "expected {\"type\": name, \"fields\": {...}}";

}  // namespace

// Returns nothing on success, otherwise the message. The root is written during the parse, so
// after a failure it may hold part of a tree.
std::optional<std::string> TemplateReader::read(const std::string& text, ObjectTemplate::Node& root) {
    TemplateReader reader(root);
    reader.syntaxError_ = !JsonEventParser::parse(text, reader);
    return reader.outcome();
}

std::optional<std::string> TemplateReader::outcome() {
    // The order of these checks ranks the messages: a file of another version is reported as that,
    // even when its tree also has a problem this reader noticed.
    if (syntaxError_) return "not valid JSON (malformed or truncated)";
    if (!documentIsObject_ || !format_ || !format_->is_string() || *format_ != ObjectTemplate::kFormat)
        return std::string("not an object template (\"format\" must be \"") + ObjectTemplate::kFormat + "\")";
    if (!version_ || !version_->is_number_integer()) return "version: expected a whole number";
    if (version_->get<int64_t>() != ObjectTemplate::kVersion)
        return "unknown version " + version_->dump() + " (this game reads version " +
               std::to_string(ObjectTemplate::kVersion) + ")";
    if (!hasObject_) return "object: missing";
    if (!treeProblem_.empty()) return treeProblem_;
    return std::nullopt;
}

// Builds the path used in messages from the open frames, leaving out the document's. With frames
// document, object, children, 2 and the member "scale" it gives "object/children/2/scale". It must
// run before fail cuts the frames; callers build their message as fail's argument, so it does.
std::string TemplateReader::place(const std::string& member) const {
    std::string at;
    for (size_t i = 1; i < frames_.size(); ++i) at += (i > 1 ? "/" : "") + frames_[i].segment;
    return member.empty() ? at : at + "/" + member;
}

// Abandons the tree at the current event. The skip count must equal the closings still to come:
// with document, object and children open, a bad value leaves 2, a container just opening makes it
// 3, and one just closing makes it 1. A wrong count would read later members at the wrong level.
void TemplateReader::fail(const std::string& what, At at) {
    if (treeProblem_.empty()) treeProblem_ = what;
    // Every container of the tree still open (all frames but the document's) is skipped.
    skip_ = frames_.size() - 1 + (at == At::Opening) - (at == At::Closing);
    // Only the document's frame stays, so its later members are still understood. References to
    // other frames and pointers to open nodes are dead from here on, which is why callers return
    // at once.
    frames_.resize(1);
    nodes_.clear();
    values_.clear();
}

void TemplateReader::key(std::string& k) {
    if (skip_ > 0) return;
    key_ = std::move(k);
    // The reset happens at the key, before the value's kind is known. It also drops the problem of
    // an earlier "object", so a bad one followed by a good one is accepted.
    if (frames_.size() == 1 && key_ == "object") {
        // Of a member written twice the last counts, as in a parsed JSON object.
        *root_ = ObjectTemplate::Node{};
        treeProblem_.clear();
        hasObject_ = true;
    }
}

void TemplateReader::string(std::string& v) {
    // Names, tags and types are most of a map's strings: kept without a JSON value around them.
    if (skip_ == 0 && !frames_.empty()) {
        In in = frames_.back().in;
        if (in == In::Node && (key_ == "name" || key_ == "tag")) {
            (key_ == "name" ? node().name : node().tag) = std::move(v);
            return;
        }
        if (in == In::Behaviour && key_ == "type") {
            typeName_ = std::move(v);
            return;
        }
    }
    // Other strings, such as a layer or a field's value, take the general path as JSON values.
    return value(std::move(v));
}

void TemplateReader::value(nlohmann::json&& v) {
    if (skip_ > 0 || frames_.empty()) return;  // a document that is a bare value is refused at the end
    Frame& f = frames_.back();
    switch (f.in) {
        case In::Document:
            if (key_ == "format") format_ = std::move(v);
            else if (key_ == "version") version_ = std::move(v);
            else if (key_ == "object") treeProblem_ = "object: expected an object";
            break;
        case In::Node:
            memberOfNode(std::move(v));
            break;
        case In::Position:
            // Numbers past the third are counted but not stored, so that close can refuse a
            // position of 4 as well as one of 2.
            if (!v.is_number()) return fail(place() + ": " + expectation("position"));
            if (f.count < 3) {
                auto x = storedFloat(v);
                if (!x) return fail(place(std::to_string(f.count)) + ": expected " + kStoredFloatRange);
                Vec3& p = node().position;
                (f.count == 0 ? p.x : f.count == 1 ? p.y : p.z) = *x;
            }
            ++f.count;
            break;
        case In::Behaviours:
            return fail(place(std::to_string(f.count)) + ": " + kBehaviourShape);
        case In::Behaviour:
            // Clearing the name also discards a valid type given earlier in the same behaviour,
            // and closeBehaviour then refuses it.
            if (key_ == "type") typeName_.reset();  // not a string
            else if (behaviourProblem_.empty())
                behaviourProblem_ = place(key_) + (key_ == "fields" ? ": expected an object" : ": unknown member");
            break;
        case In::Fields:
            // Fields stay raw JSON here; they can be checked only when the behaviour closes,
            // because "type" may come after "fields".
            node().behaviours.back().fields.emplace_back(std::move(key_), std::move(v));
            break;
        case In::Children:
            return fail(place(std::to_string(f.count)) + ": expected an object");
        case In::Value:
            if (values_.back()->is_array()) values_.back()->push_back(std::move(v));
            else (*values_.back())[key_] = std::move(v);
            break;
    }
}

void TemplateReader::memberOfNode(nlohmann::json&& v) {
    ObjectTemplate::Node& n = node();
    if (key_ == "active" && v.is_boolean()) {
        n.active = v.get<bool>();
    } else if (key_ == "layer" && (v == "world" || v == "interface")) {
        n.layer = v == "world" ? Layer::World : Layer::Interface;
    } else if ((key_ == "rotation" || key_ == "scale") && v.is_number()) {
        auto x = storedFloat(v);
        if (!x) return fail(place(key_) + ": expected " + kStoredFloatRange);
        (key_ == "rotation" ? n.rotation : n.scale) = *x;
    } else {
        // Reached by a known member of the wrong kind as well as by an unknown one; the empty
        // expectation tells them apart. For example, "name": 5 gets "expected a string".
        const char* expected = expectation(key_);
        fail(place(key_) + ": " + (*expected ? expected : "unknown member"));
    }
}

void TemplateReader::open(bool object) {
    if (skip_ > 0) {
        // While skipping, only the nesting is tracked: each opening adds one and each closing
        // takes one away, until the abandoned container has closed.
        ++skip_;
        return;
    }
    if (frames_.empty()) {
        documentIsObject_ = object;
        if (object) frames_.push_back({In::Document, ""});
        else skip_ = 1;
        return;
    }
    Frame& f = frames_.back();
    switch (f.in) {
        case In::Document:
            if (key_ == "object" && object) {
                frames_.push_back({In::Node, "object"});
                nodes_.push_back(root_);
                return;
            }
            // A container here replaces an earlier value with JSON null, so outcome refuses it
            // just as it does another wrong kind.
            if (key_ == "format") format_ = nullptr;
            else if (key_ == "version") version_ = nullptr;
            else if (key_ == "object") treeProblem_ = "object: expected an object";
            skip_ = 1;
            return;
        case In::Node:
            return openInNode(object);
        case In::Position:
            return fail(place() + ": " + expectation("position"), At::Opening);
        case In::Behaviours: {
            // The index is taken and counted before the push, since pushing a frame may move the
            // stack and leave f dangling.
            std::string index = std::to_string(f.count++);
            if (!object) return fail(place(index) + ": " + kBehaviourShape, At::Opening);
            node().behaviours.emplace_back();
            typeName_.reset();
            behaviourProblem_.clear();
            frames_.push_back({In::Behaviour, std::move(index)});
            return;
        }
        case In::Behaviour:
            if (key_ == "fields" && object) {
                frames_.push_back({In::Fields, "fields"});
                return;
            }
            // Unlike fail, this skips just the one container. The problem waits until the
            // behaviour closes, where a missing or unknown type is reported ahead of it.
            if (key_ == "type") typeName_.reset();
            else if (behaviourProblem_.empty())
                behaviourProblem_ = place(key_) + (key_ == "fields" ? ": expected an object" : ": unknown member");
            skip_ = 1;
            return;
        case In::Fields: {
            auto& fields = node().behaviours.back().fields;
            // The pointer taken to this value stays good because the field list does not grow
            // until the value has closed.
            fields.emplace_back(std::move(key_), object ? nlohmann::json::object() : nlohmann::json::array());
            values_.push_back(&fields.back().second);
            frames_.push_back({In::Value, ""});
            return;
        }
        // The open nodes include the root, so their number is the depth of the node whose children
        // are being read. With a limit of 3, root, child and grandchild fit and a child of the
        // grandchild is refused.
        case In::Children: {
            std::string index = std::to_string(f.count++);
            if (!object) return fail(place(index) + ": expected an object", At::Opening);
            // NOTE: building, drawing and freeing a tree recurse through it; a file nested
            // deeper than any track would crash the game instead of being refused.
            if (nodes_.size() >= ObjectTemplate::kMaxDepth)
                return fail(place(index) + ": objects nested more than " +
                                std::to_string(ObjectTemplate::kMaxDepth) + " deep",
                            At::Opening);
            ObjectTemplate::Node& parent = node();
            parent.children.emplace_back();
            // Siblings are appended only after this child has closed and left the stack, so
            // growing the list cannot invalidate a pointer still in use.
            nodes_.push_back(&parent.children.back());
            frames_.push_back({In::Node, std::move(index)});
            return;
        }
        case In::Value: {
            nlohmann::json v = object ? nlohmann::json::object() : nlohmann::json::array();
            nlohmann::json& container = *values_.back();
            nlohmann::json* opened;
            if (container.is_array()) {
                container.push_back(std::move(v));
                opened = &container.back();
            } else {
                // Assigning through the key makes a repeated member replace the earlier one; the
                // address is that of the stored element, not of the local value.
                opened = &(container[key_] = std::move(v));
            }
            values_.push_back(opened);
            frames_.push_back({In::Value, ""});
            return;
        }
    }
}

void TemplateReader::openInNode(bool object) {
    ObjectTemplate::Node& n = node();
    if (key_ == "position" && !object) {
        frames_.push_back({In::Position, "position"});
    } else if (key_ == "behaviours" && !object) {
        // A repeated "behaviours" starts afresh instead of adding to the first list; "children"
        // does the same.
        n.behaviours.clear();
        frames_.push_back({In::Behaviours, "behaviours"});
    } else if (key_ == "children" && !object) {
        n.children.clear();
        frames_.push_back({In::Children, "children"});
    } else {
        const char* expected = expectation(key_);
        return fail(place(key_) + ": " + (*expected ? expected : "unknown member"), At::Opening);
    }
}

void TemplateReader::close() {
    if (skip_ > 0) {
        --skip_;
        return;
    }
    if (frames_.empty()) return;
    switch (frames_.back().in) {
        case In::Node:
            nodes_.pop_back();
            break;
        case In::Position:
            // Fails as a closing, since this container's end has already been reported and must
            // not be waited for again.
            if (frames_.back().count != 3) return fail(place() + ": " + expectation("position"), At::Closing);
            break;
        case In::Behaviour:
            if (std::string problem = closeBehaviour(); !problem.empty()) return fail(problem, At::Closing);
            break;
        case In::Value:
            values_.pop_back();
            break;
        default:
            break;
    }
    frames_.pop_back();
}

// Checks the finished behaviour while its frame is still open, so that paths name it. Returns an
// empty string when it is acceptable.
std::string TemplateReader::closeBehaviour() {
    if (!typeName_) return place() + ": " + kBehaviourShape;
    const TypeInfo* info = TypeRegistry::get().find(*typeName_);
    if (!info || !info->create) return place() + ": unknown behaviour type \"" + *typeName_ + "\"";
    if (!behaviourProblem_.empty()) return behaviourProblem_;
    ObjectTemplate::BehaviourData& b = node().behaviours.back();
    b.type = info;
    // Without fields there is nothing to check, so no instance is made.
    if (b.fields.empty()) return {};
    // One instance per type serves the whole read. The fields are tried on it through reflect, so
    // mistakes show up while the file is read and not when an object is built from the template.
    auto& probe = probes_[info];
    if (!probe) probe = info->create();
    FieldJsonReader check(b.fields);
    probe->reflect(check);
    std::string problem = check.finish();
    // The field's own problem is put behind the path, as in "object/behaviours/0/fields/" followed
    // by its text.
    return problem.empty() ? problem : place("fields") + "/" + problem;
}


}  // namespace engine
