// The one object format: a tree written and read back, copies of scene objects, and the
// refusals of malformed files.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/TypeRegistry.h"

namespace {

// Takes object trees through the JSON format and back, and checks what the reader refuses. A tree
// goes from fromObject through toJson to text, then through parse and instantiate into a second
// tree, whose fields and references are compared with the first. Fielded supplies the fields, and
// counts in this global how many of its onCreate calls found target already set. The refusal tests
// stop at parse, which returns an empty result and fills the error string.
int gCreatesSeeingTarget = 0;

struct Fielded : engine::Behaviour {
    ENGINE_TYPE(Fielded)
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    engine::Vec2 size;
    engine::Vec3 at;
    engine::Color tint;
    engine::SceneObject* target = nullptr;
    Fielded* peer = nullptr;
    // The names given here are the member names under "fields" in a file, so the literal texts
    // further down depend on them: "count" is found, "cuont" is refused as no such field.
    void reflect(engine::FieldVisitor& f) override {
        f.field("flag", flag);
        f.field("count", count);
        f.field("speed", speed);
        f.field("label", label);
        f.field("size", size);
        f.field("at", at);
        f.field("tint", tint);
        f.field("target", target);
        f.field("peer", peer);
    }
    void onCreate() override {
        // Every field and the whole tree are in place before any onCreate of a copy.
        if (target) ++gCreatesSeeingTarget;
    }
};
// Files name a behaviour by its type, as in "type":"Fielded"; a name that is not registered is
// refused as an unknown behaviour type.
ENGINE_REGISTER(Fielded);

TEST(ObjectTemplate, ATreeWrittenAndReadBackHasTheSameStructureFieldsAndReferences) {
    EngineFixture f;
    auto* root = f.scene().create("root");
    root->setTag("line");
    root->setLocalPosition({10, 20, -1});
    root->setLocalRotation(45);
    root->setLocalScale(2);
    auto* a = f.scene().create("a", root);
    auto* b = f.scene().create("b", root);
    // Hides b and, through it, deep: b's own flag must survive the trip, and deep must be copied
    // although it is inactive.
    b->setActive(false);
    auto* deep = f.scene().create("deep", b);
    deep->setLayer(engine::Layer::Interface);
    auto* fa = a->add<Fielded>();
    fa->flag = true;
    fa->count = -7;
    // 0.1 has no exact binary form, and the copy is compared with EXPECT_EQ, so the text must give
    // back the very same float.
    fa->speed = 0.1f;
    fa->label = "PERFECT x3";
    fa->size = {160, 640.5f};
    fa->at = {1, 2, 3};
    fa->tint = engine::Color::white(0.25f);
    fa->target = deep;
    auto* fd = deep->add<Fielded>();
    fa->peer = fd;
    fd->target = f.scene().create("outside");  // outside the tree: written as null

    std::string text = engine::ObjectTemplate::fromObject(*root).toJson().dump();
    std::string error;
    auto parsed = engine::ObjectTemplate::parse(text, "test.json", error);
    ASSERT_TRUE(parsed) << error;
    // Reset just before the copy is made, so that only the onCreate calls of instantiate are
    // counted.
    gCreatesSeeingTarget = 0;
    auto* copy = f.scene().instantiate(*parsed);

    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->tag(), "line");
    EXPECT_EQ(copy->localPosition(), (engine::Vec3{10, 20, -1}));
    EXPECT_FLOAT_EQ(copy->localRotation(), 45);
    EXPECT_FLOAT_EQ(copy->localScale(), 2);
    ASSERT_EQ(copy->childCount(), 2u);
    EXPECT_FALSE(copy->child(1)->activeSelf());
    auto* copyDeep = copy->child(1)->child(0);
    EXPECT_EQ(copyDeep->layer(), engine::Layer::Interface);
    auto* ca = copy->child(0)->get<Fielded>();
    ASSERT_NE(ca, nullptr);
    EXPECT_TRUE(ca->flag);
    EXPECT_EQ(ca->count, -7);
    EXPECT_EQ(ca->speed, 0.1f);
    EXPECT_EQ(ca->label, "PERFECT x3");
    EXPECT_EQ(ca->size, (engine::Vec2{160, 640.5f}));
    EXPECT_EQ(ca->at, (engine::Vec3{1, 2, 3}));
    EXPECT_EQ(ca->tint, engine::Color::white(0.25f));
    // Points into the copied tree, not at the original deep, which still lives in the same scene.
    EXPECT_EQ(ca->target, copyDeep);
    EXPECT_EQ(ca->peer, copyDeep->get<Fielded>());
    EXPECT_EQ(copyDeep->get<Fielded>()->target, nullptr);
    // Two Fielded are created; a's has a target and deep's has null, so exactly one counts.
    EXPECT_EQ(gCreatesSeeingTarget, 1);
}

TEST(ObjectTemplate, ACopyOfASceneObjectKeepsItsReferencesToOutsideObjects) {
    EngineFixture f;
    auto* outside = f.scene().create("outside");
    auto* card = f.scene().create("card");
    card->add<Fielded>()->target = outside;
    // Copies straight from the live object, with no text between. outside is not part of card's
    // tree, yet the reference stays, whereas the written form in the test above turns such a
    // reference into null.
    auto* copy = f.scene().instantiate(*card);
    EXPECT_NE(copy, card);
    EXPECT_EQ(copy->get<Fielded>()->target, outside);
}

TEST(ObjectTemplate, FloatsAreWrittenInTheirShortestFormThatReadsBackExactly) {
    EngineFixture f;
    auto* o = f.scene().create("o");
    o->setLocalPosition({0.1f, 1.0f / 3.0f, -1});
    auto doc = engine::ObjectTemplate::fromObject(*o).toJson();
    // Printed as a double, a third in float precision would read 0.3333333432674408; eight digits
    // are enough to get the same float back.
    EXPECT_EQ(doc["object"]["position"].dump(), "[0.1,0.33333334,-1.0]");
    EXPECT_EQ(doc["object"]["position"][1].get<float>(), 1.0f / 3.0f);
}

struct Refusal {
    const char* text;
    const char* message;  // a part of the message
};

class MalformedTemplate : public ::testing::TestWithParam<Refusal> {};

TEST_P(MalformedTemplate, IsRefusedWithAMessageNamingTheFileAndThePlace) {
    std::string error;
    auto t = engine::ObjectTemplate::parse(GetParam().text, "Map/1/3.json", error);
    EXPECT_FALSE(t);
    EXPECT_NE(error.find("Map/1/3.json"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Places are written as member names and array indices joined by slashes: object/children/0/scale
// is the scale of the first child. Numbers are refused at several sizes. 1e9 fits a float but lies
// outside the range of ten million either way; 1e39 is beyond the largest float, about 3.4e38, yet
// still a valid double, so it is refused by place; 1e400 is beyond a double too, so the whole text
// counts as invalid JSON.
INSTANTIATE_TEST_SUITE_P(
    Files, MalformedTemplate,
    ::testing::Values(
        Refusal{"", "not valid JSON"},
        Refusal{R"({"format":"tapline-object","version":1,"object":{"name":"a","children":[{"na)", "not valid JSON"},
        Refusal{"[1,2,3]", "not an object template"},
        Refusal{R"({"format":7,"version":1,"object":{}})", "not an object template"},
        Refusal{R"({"format":"tapline-object","version":2,"object":{}})", "unknown version 2"},
        Refusal{R"({"format":"tapline-object","version":"1","object":{}})", "version"},
        Refusal{R"({"format":"tapline-object","version":1})", "object: missing"},
        Refusal{R"({"format":"tapline-object","version":1,"object":{"position":[1,2]}})", "object/position"},
        Refusal{R"({"format":"tapline-object","version":1,"object":{"children":[{"scale":"big"}]}})",
                "object/children/0/scale"},
        Refusal{R"({"format":"tapline-object","version":1,"object":{"behaviours":[{"type":"Nope"}]}})",
                "unknown behaviour type \"Nope\""},
        Refusal{R"({"format":"tapline-object","version":1,"object":{"behaviours":[{"type":"Fielded","fields":{"count":1.5}}]}})",
                "object/behaviours/0/fields/count: expected a whole number"},
        Refusal{R"({"format":"tapline-object","version":1,"object":{"behaviours":[{"type":"Fielded","fields":{"cuont":1}}]}})",
                "fields/cuont: no such field"},
        Refusal{R"({"format":"tapline-object","version":1,"object":{"colour":[1,1,1,1]}})", "object/colour: unknown member"},
        Refusal{R"({"format":"tapline-object","version":1,"object":{"position":[1,2,[3]]}})", "object/position"},
        Refusal{R"({"format":"tapline-object","version":1,"object":{"position":[1,2,3,4]}})", "object/position"},
        Refusal{R"({"format":"tapline-object","version":1,"object":{"children":[{},7]}})",
                "object/children/1: expected an object"},
        Refusal{R"({"format":"tapline-object","version":1,"object":{"behaviours":[{"fields":{"count":1}}]}})",
                "object/behaviours/0: expected {\"type\""},
        Refusal{R"({"format":"tapline-object","version":1,"object":{"behaviours":[{"fields":{},"type":"Fielded","colour":1}]}})",
                "object/behaviours/0/colour: unknown member"},
        // Numbers no track needs, which become infinite or too coarse as floats: refused by place.
        Refusal{R"({"format":"tapline-object","version":1,"object":{"children":[{"position":[0,1e308,0]}]}})",
                "object/children/0/position/1: expected a number from -10000000 to 10000000"},
        Refusal{R"({"format":"tapline-object","version":1,"object":{"position":[1e39,0,0]}})",
                "object/position/0: expected a number from -10000000 to 10000000"},
        Refusal{R"({"format":"tapline-object","version":1,"object":{"rotation":-2e7}})",
                "object/rotation: expected a number from -10000000 to 10000000"},
        Refusal{R"({"format":"tapline-object","version":1,"object":{"scale":1e400}})", "not valid JSON"},
        Refusal{R"({"format":"tapline-object","version":1,"object":{"behaviours":[{"type":"Fielded","fields":{"speed":1e9}}]}})",
                "object/behaviours/0/fields/speed: expected a number from -10000000 to 10000000"},
        Refusal{R"({"format":"tapline-object","version":1,"object":{"behaviours":[{"type":"Fielded","fields":{"size":[160,3e38]}}]}})",
                "object/behaviours/0/fields/size/1: expected a number from -10000000 to 10000000"},
        Refusal{R"({"format":"tapline-object","version":1,"object":{"behaviours":[{"type":"Fielded","fields":{"tint":[1,1,1,-1e300]}}]}})",
                "fields/tint/3: expected a number from"},
        // The document's own members are judged first, wherever they stand and whatever the tree holds.
        Refusal{R"({"object":{"scale":"big"},"version":3,"format":"tapline-object"})", "unknown version 3"},
        // A syntax error after a problem in the tree still makes the file unreadable.
        Refusal{R"({"format":"tapline-object","version":1,"object":{"scale":"big","children":[{}]},"x":)",
                "not valid JSON"}));

// A chain of objects, each the only child of the one before.
std::string nested(size_t depth) {
    std::string text = R"({"format":"tapline-object","version":1,"object":{"name":"top")";
    // Each turn opens one more child list. For depth 3 the text holds top, x and x; the second
    // loop closes both x with "}]", and the final "}}" ends top and the document. Depth 1 gives
    // top without children.
    for (size_t i = 1; i < depth; ++i) text += R"(,"children":[{"name":"x")";
    for (size_t i = 1; i < depth; ++i) text += "}]";
    return text + "}}";
}

TEST(ObjectTemplate, ATreeNestedToTheDepthLimitIsReadAndADeeperOneIsRefused) {
    std::string error;
    // The top object counts as the first level, so a chain of 256 objects passes and one of 257
    // fails.
    EXPECT_TRUE(engine::ObjectTemplate::parse(nested(engine::ObjectTemplate::kMaxDepth), "deep.json", error)) << error;
    EXPECT_FALSE(engine::ObjectTemplate::parse(nested(engine::ObjectTemplate::kMaxDepth + 1), "deep.json", error));
    // The limit stands here as a literal, so a change of kMaxDepth needs this text changed too.
    EXPECT_NE(error.find("nested more than 256 deep"), std::string::npos) << error;
}

TEST(ObjectTemplate, MembersMayComeInAnyOrderAndOfAMemberWrittenTwiceTheLastCounts) {
    EngineFixture f;
    std::string error;
    // fields stands before type here, so its values can be matched to Fielded only once the type
    // is known. Of name, position and count the later value wins, giving "b", 4 5 6 and 2, while
    // label, written once, keeps "x".
    auto t = engine::ObjectTemplate::parse(
        R"({"object":{"name":"a","behaviours":[{"fields":{"count":1,"label":"x","count":2},"type":"Fielded"}],)"
        R"("position":[1,2,3],"name":"b","position":[4,5,6]},"version":1,"format":"tapline-object"})",
        "order.json", error);
    ASSERT_TRUE(t) << error;
    auto* o = f.scene().instantiate(*t);
    EXPECT_EQ(o->name(), "b");
    EXPECT_EQ(o->localPosition(), (engine::Vec3{4, 5, 6}));
    ASSERT_NE(o->get<Fielded>(), nullptr);
    EXPECT_EQ(o->get<Fielded>()->count, 2);
    EXPECT_EQ(o->get<Fielded>()->label, "x");
}

TEST(ObjectTemplate, AStoredReferenceNamesTheObjectAtItsPathOfChildIndicesOrNothing) {
    struct Case {
        const char* path;
        const char* named;  // the object's name, or null
    };
    // Path 1/0 means child 1, which is b, then its child 0, deep. 2 is past root's two children
    // and 1/0/0 goes below deep, which has none; a leading zero, a stray slash, a sign or a letter
    // also names nothing.
    for (Case c : {Case{"", "root"}, Case{"0", "a"}, Case{"1/0", "deep"}, Case{"2", nullptr}, Case{"1/0/0", nullptr},
                   Case{"01", nullptr}, Case{"1/", nullptr}, Case{"/1", nullptr}, Case{"-1", nullptr},
                   Case{"1//0", nullptr}, Case{"x", nullptr}}) {
        EngineFixture f;
        std::string text = R"({"format":"tapline-object","version":1,"object":{"name":"root",)"
                           R"("behaviours":[{"type":"Fielded","fields":{"target":")" +
                           std::string(c.path) +
                           R"("}}],"children":[{"name":"a"},{"name":"b","children":[{"name":"deep"}]}]}})";
        std::string error;
        auto t = engine::ObjectTemplate::parse(text, "refs.json", error);
        // A path that leads nowhere is no error: parsing succeeds and the reference is null on the
        // copy.
        ASSERT_TRUE(t) << error;
        engine::SceneObject* target = f.scene().instantiate(*t)->get<Fielded>()->target;
        if (c.named) {
            ASSERT_NE(target, nullptr) << c.path;
            EXPECT_EQ(target->name(), c.named) << c.path;
        } else {
            EXPECT_EQ(target, nullptr) << c.path;
        }
    }
}

TEST(ObjectTemplate, AMissingOrBrokenTemplateResourceYieldsAnEmptyHandleAndOneLogLine) {
    EngineFixture f(60, "/nonexistent-assets");
    EXPECT_EQ(f.engine.resources().loadTemplate("Map/1/1"), nullptr);
    // Asks again for the same name: the answer is null once more, but the log must still hold a
    // single line, so a repeated failure is not reported twice.
    EXPECT_EQ(f.engine.resources().loadTemplate("Map/1/1"), nullptr);
    EXPECT_EQ(f.engine.log().lines().size(), 1u);
}

}  // namespace
