// Selectors on a small scene: names, behaviour types, match numbers and paths, depth first in
// child order, inactive objects included.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "tests/tools/SimFixture.h"
#include "tools/sim/Selector.h"

namespace {

using engine::SceneObject;

// Content
//   Card (Text)
//     txtName "a"
//   Card (Text, inactive)
//     txtName "b"
// Other
//   txtName "c"
struct SelectorScene {
    void build(engine::Scene& s) {
        SceneObject* content = s.create("Content");
        for (const char* label : {"a", "b"}) {
            // Both cards share one name on purpose, so only a match number can separate them. The
            // label goes on the txtName child as its tag, which is how a test tells which of the
            // equally named objects was found.
            SceneObject* card = s.create("Card", content);
            card->add<engine::Text>();
            s.create("txtName", card)->setTag(label);
        }
        content->child(1)->setActive(false);
        s.create("txtName", s.create("Other"))->setTag("c");
    }
};

}  // namespace

TEST(Selector, FindsObjectsByNameTypeMatchNumberAndPath) {
    SelectorScene scene;
    // The fixture creates an object "Probe" with an InputProbe before it calls build, which is
    // what the "InputProbe" case finds by behaviour type.
    SimFixture sim([&](engine::Scene& s) { scene.build(s); });
    struct Case {
        const char* selector;
        const char* name;  // nullptr: no match
        const char* tag;
    };
    // The three txtName objects come in the order a, b, c, so a plain name gives a, #2 gives c and
    // #3 runs out. A number counts within its own step of the path: Content/Text#1/txtName takes
    // the second Text below Content, then its txtName, "b".
    const Case cases[] = {
        {"txtName", "txtName", "a"},        {"txtName#1", "txtName", "b"},     {"txtName#2", "txtName", "c"},
        {"txtName#3", nullptr, ""},         {"Text", "Card", ""},              {"Text#1", "Card", ""},
        {"Card#1/txtName", "txtName", "b"}, {"Other/txtName", "txtName", "c"}, {"Other/txtName#1", nullptr, ""},
        {"Content/Card", "Card", ""},       {"Content/Content", nullptr, ""},  {"InputProbe", "Probe", ""},
        {"Content/Text#1/txtName", "txtName", "b"},                            {"Nothing/txtName", nullptr, ""},
    };
    for (const Case& c : cases) {
        std::string error;
        auto selector = Selector::parse(c.selector, &error);
        ASSERT_TRUE(selector) << c.selector << ": " << error;
        SceneObject* found = selector->resolve(sim.scene());
        if (!c.name) {
            EXPECT_EQ(found, nullptr) << c.selector;
            continue;
        }
        ASSERT_NE(found, nullptr) << c.selector;
        EXPECT_EQ(found->name(), c.name) << c.selector;
        EXPECT_EQ(found->tag(), c.tag) << c.selector;
    }
}
