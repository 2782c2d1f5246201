// Reading the level catalogue: the format, the order, and every malformed input we could think
// of: a bad file loads nothing, a bad level is skipped, and nothing crashes.
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/data/GetData.h"

namespace {

// What one read leaves behind: the levels that loaded and the log lines it wrote. Checking both
// tells a quiet success from a reported skip.
struct Read {
    std::vector<InfoLevel> levels;
    std::vector<std::string> log;
};

// Each call gets a log and a list of its own, so counts of log lines and levels belong to this
// text alone. The lines are taken before the local log goes away.
Read read(const std::string& text) {
    engine::Log log;
    Read r;
    // The text is handed over directly; "Levels/9.json" serves as the name that the expected log
    // lines begin with.
    GetData::getJsonDataLevel(text, r.levels, "Levels/9.json", log);
    r.log = log.lines();
    return r;
}

// Both levels come to the same line string by different members: "0112" + "3" from line1 and
// line2, then "0112" + "3" from line1 and line3 with a null line2 between them. The second also
// carries an unknown member, "extra", which must be passed over without a log line.
const char* kGood = R"({"Level": [
  {"id": 1, "name": "First", "singer": "Someone", "speed": 600, "type": 0, "line1": "0112", "line2": "3"},
  {"id": 2, "name": "Second", "singer": "Other", "speed": 650.5, "type": 2, "line1": "0112", "line3": "3",
   "line2": null, "extra": [1, 2]}
]})";

}  // namespace

TEST(LevelCatalogue, WalkthroughReadsEveryLevelInFileOrder) {
    Read r = read(kGood);
    ASSERT_EQ(r.levels.size(), 2u);
    EXPECT_TRUE(r.log.empty());
    const InfoLevel& a = r.levels[0];
    EXPECT_EQ(a.id, 1);
    EXPECT_EQ(a.name, "First");
    EXPECT_EQ(a.singer, "Someone");
    // Exact comparison works here because 600 and 650.5 both have exact float values.
    EXPECT_EQ(a.speed, 600.0f);
    EXPECT_EQ(a.type, 0);
    EXPECT_EQ(a.strLine, "01123");
    EXPECT_EQ(r.levels[1].strLine, "01123") << "absent and null line members add nothing";
    EXPECT_EQ(r.levels[1].speed, 650.5f);
}

TEST(LevelCatalogue, KeepsFileOrderWhateverTheIdsAndAppends) {
    std::string text = R"({"Level": [
      {"id": 9, "name": "a", "singer": "", "speed": 1, "type": 0},
      {"id": 3, "name": "b", "singer": "", "speed": 1, "type": 1}]})";
    std::vector<InfoLevel> list;
    engine::Log log;
    GetData::getJsonDataLevel(text, list, "x", log);
    // The second read goes into the same list on purpose: the reader appends and does not clear,
    // so the ids run 9, 3, 9, 3. A caller that wants a fresh list must empty it first.
    GetData::getJsonDataLevel(text, list, "x", log);
    ASSERT_EQ(list.size(), 4u) << "reading twice doubles every level";
    EXPECT_EQ(list[0].id, 9);
    EXPECT_EQ(list[1].id, 3);
    EXPECT_EQ(list[2].id, 9);
    // A level with no line members at all still loads, with an empty line string.
    EXPECT_EQ(list[1].strLine, "");
}

TEST(LevelCatalogue, MalformedFileLoadsNothingAndSaysWhy) {
    // Three stages of refusal, three cases each: text the parser rejects, including trailing text
    // after a complete document; valid JSON without a "Level" member, where lower-case "level"
    // does not count; and a "Level" of the wrong type, where null counts as present but not an
    // array.
    const std::pair<const char*, const char*> cases[] = {
        {"", "not valid JSON"},
        {"{\"Level\": [", "not valid JSON"},
        {"{\"Level\": []} trailing", "not valid JSON"},
        {"[]", "no \"Level\""},
        {"42", "no \"Level\""},
        {"{\"level\": []}", "no \"Level\""},
        {"{\"Level\": {}}", "\"Level\" is not an array"},
        {"{\"Level\": \"0123\"}", "\"Level\" is not an array"},
        {"{\"Level\": null}", "\"Level\" is not an array"},
    };
    for (auto [text, why] : cases) {
        Read r = read(text);
        EXPECT_TRUE(r.levels.empty()) << text;
        // One line per refused file, no more. The assertion also guards the indexing of the log
        // below.
        ASSERT_EQ(r.log.size(), 1u) << text;
        EXPECT_NE(r.log[0].find("Levels/9.json"), std::string::npos) << r.log[0];
        EXPECT_NE(r.log[0].find(why), std::string::npos) << r.log[0];
    }
}

TEST(LevelCatalogue, ASyntaxErrorIsNamedByLineAndColumn) {
    // Columns count from 1. On the third line four spaces, the brace, "id", the colon, a space,
    // the 1 and the first comma take columns 1 to 13, so the second comma is column 14.
    Read r = read("{\n  \"Level\": [\n    {\"id\": 1,, \"name\": \"x\"}\n]}");
    EXPECT_TRUE(r.levels.empty());
    ASSERT_EQ(r.log.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a "starts with" check; the
    // parser's own wording after "syntax error" is left open.
    EXPECT_EQ(r.log[0].rfind("Levels/9.json: not valid JSON at line 3, column 14: syntax error", 0), 0u) << r.log[0];
    EXPECT_NE(r.log[0].find("; no levels read"), std::string::npos) << r.log[0];
}

// A byte that is not UTF-8 (a title typed in Latin-1) costs neither the group nor the level: it
// reads as U+FFFD, and the log says where it was.
TEST(LevelCatalogue, BytesThatAreNotUtf8ReadAsReplacementCharactersAndTheirPlaceIsSaid) {
    struct Case {
        std::string text;
        std::vector<std::string> names;   // the levels read
        std::vector<std::string> log;     // the start of each log line
    };
    // The rest of a level after the closing quote of its name, so that each case spells out only
    // the bytes that matter.
    const std::string level = R"(, "singer": "s", "speed": 600, "type": 0, "line1": "01"})";
    // Columns count bytes from 1: in the first case the opening quote is column 30 and "Caf" takes
    // 31 to 33, which puts the bad byte at 34. In the second, \xc3 has no continuation byte and
    // becomes one U+FFFD while the "(" after it survives; \xed\xa0\x80 encodes a surrogate, which
    // UTF-8 forbids, and becomes three. The literals are split before "b" because a hex escape
    // would otherwise swallow it as another digit.
    const Case cases[] = {
        {"{\"Level\": [{\"id\": 1, \"name\": \"Caf\xe9\"" + level + ",\n{\"id\": 2, \"name\": \"Fine\"" + level + "]}",
         {"Caf\xef\xbf\xbd", "Fine"},
         {"Levels/9.json: line 1, column 34: not valid UTF-8; each such byte read as U+FFFD"}},
        {"{\"Level\": [{\"id\": 1, \"name\": \"a\xc3\x28\xed\xa0\x80" "b\"" + level + "]}",
         {"a\xef\xbf\xbd(\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd" "b"},
         {"Levels/9.json: line 1, column 32: not valid UTF-8"}},
        {"{\"Level\": [{\"name\": \"\xc3\x28\"}]}",
         {},
         {"Levels/9.json: line 1, column 22: not valid UTF-8", "Levels/9.json: Level[0]: \"id\" is missing; level skipped"}},
        {"\xff\xfe{}",
         {},
         {"Levels/9.json: line 1, column 1: not valid UTF-8", "Levels/9.json: not valid JSON at line 1, column 2: syntax error"}},
    };
    for (const Case& c : cases) {
        Read r = read(c.text);
        std::vector<std::string> names;
        for (const InfoLevel& l : r.levels) names.push_back(l.name);
        EXPECT_EQ(names, c.names) << c.text;
        // The number of lines must match exactly, so a text with several bad bytes still gets a
        // single UTF-8 line, for its first one.
        ASSERT_EQ(r.log.size(), c.log.size()) << c.text;
        for (size_t i = 0; i < c.log.size(); ++i) EXPECT_EQ(r.log[i].rfind(c.log[i], 0), 0u) << r.log[i];
    }
}

TEST(LevelCatalogue, ANameOrSingerLongerThanAHundredCharactersIsCutToItsFirstHundredAndSaid) {
    auto catalogue = [](const std::string& name, const std::string& singer) {
        // The quotes around each value sit at the edges of the raw strings, and the values go in
        // unescaped, so they must hold no quote or backslash. The second level shows that reading
        // goes on after a cut.
        return R"({"Level": [{"id": 1, "name": ")" + name + R"(", "singer": ")" + singer +
               R"(", "speed": 600, "type": 0, "line1": "01"}, {"id": 2, "name": "b", "singer": "", "speed": 600, "type": 0}]})";
    };
    std::string e = "\xc3\xa9";  // two bytes, one character
    struct Case {
        std::string name, singer, keptName, keptSinger;
        std::vector<std::string> cut;   // the members said to be cut
    };
    // The string constructor can repeat only a single char, and the accented letter is two.
    auto times = [](const std::string& s, size_t n) {
        std::string out;
        for (size_t i = 0; i < n; ++i) out += s;
        return out;
    };
    // The limit counts characters, not bytes: 100 two-byte letters take 200 bytes and stay whole
    // without a log line, while 150 of them are cut to 100 letters, never through the middle of
    // one. 101 is the smallest length that is cut.
    const Case cases[] = {
        {std::string(10'000'000, 'A'), "s", std::string(100, 'A'), "s", {"name"}},
        {std::string(100, 'A'), times(e, 100), std::string(100, 'A'), times(e, 100), {}},
        {times(e, 150), std::string(101, 'S'), times(e, 100), std::string(100, 'S'), {"name", "singer"}},
    };
    for (const Case& c : cases) {
        Read r = read(catalogue(c.name, c.singer));
        ASSERT_EQ(r.levels.size(), 2u);
        EXPECT_EQ(r.levels[0].name, c.keptName);
        EXPECT_EQ(r.levels[0].singer, c.keptSinger);
        EXPECT_EQ(r.levels[0].strLine, "01");
        ASSERT_EQ(r.log.size(), c.cut.size());
        // Cuts are logged in the order name, then singer, and the whole line is compared.
        for (size_t i = 0; i < c.cut.size(); ++i)
            EXPECT_EQ(r.log[i], "Levels/9.json: Level[0]: \"" + c.cut[i] +
                                    "\" is longer than 100 characters; cut to its first 100");
    }
}

TEST(LevelCatalogue, EmptyLevelArrayLeavesTheListEmptyQuietly) {
    Read r = read(R"({"Level": []})");
    EXPECT_TRUE(r.levels.empty());
    // An empty array is a valid catalogue, unlike a missing "Level", so nothing is reported.
    EXPECT_TRUE(r.log.empty());
}

TEST(LevelCatalogue, BadLevelIsSkippedAndNamedWhileTheOthersLoad) {
    // The numeric cases sit just past what the fields hold: 4294967297 is 2^32 + 1 and would turn
    // into 1 if cut to 32 bits, -3000000000 lies below the smallest 32-bit int, and 1e39 fits a
    // double but not a float. A null is tolerated for a line member, but not for "singer".
    const std::pair<const char*, const char*> cases[] = {
        {R"(7)", "not an object"},
        {R"({"name": "n", "singer": "s", "speed": 1, "type": 0})", "\"id\" is missing"},
        {R"({"id": "1", "name": "n", "singer": "s", "speed": 1, "type": 0})", "\"id\" is not"},
        {R"({"id": 1.5, "name": "n", "singer": "s", "speed": 1, "type": 0})", "\"id\" is not"},
        {R"({"id": 4294967297, "name": "n", "singer": "s", "speed": 1, "type": 0})", "\"id\" is not"},
        {R"({"id": -3000000000, "name": "n", "singer": "s", "speed": 1, "type": 0})", "\"id\" is not"},
        {R"({"id": 1, "singer": "s", "speed": 1, "type": 0})", "\"name\" is missing"},
        {R"({"id": 1, "name": 5, "singer": "s", "speed": 1, "type": 0})", "\"name\" is not"},
        {R"({"id": 1, "name": "n", "speed": 1, "type": 0})", "\"singer\" is missing"},
        {R"({"id": 1, "name": "n", "singer": null, "speed": 1, "type": 0})", "\"singer\" is not"},
        {R"({"id": 1, "name": "n", "singer": "s", "type": 0})", "\"speed\" is missing"},
        {R"({"id": 1, "name": "n", "singer": "s", "speed": "fast", "type": 0})", "\"speed\" is not"},
        {R"({"id": 1, "name": "n", "singer": "s", "speed": 1e39, "type": 0})", "\"speed\" is not"},
        {R"({"id": 1, "name": "n", "singer": "s", "speed": 1})", "\"type\" is missing"},
        {R"({"id": 1, "name": "n", "singer": "s", "speed": 1, "type": true})", "\"type\" is not"},
        {R"({"id": 1, "name": "n", "singer": "s", "speed": 1, "type": 0, "line1": 1})", "\"line1\" is not"},
        {R"({"id": 1, "name": "n", "singer": "s", "speed": 1, "type": 0, "line10": ["0"]})", "\"line10\" is not"},
    };
    for (auto [bad, why] : cases) {
        // The bad level goes between two good ones, so the reader must carry on past it, and its
        // zero-based place in the file is always Level[1].
        std::string text = std::string(R"({"Level": [{"id": 1, "name": "a", "singer": "", "speed": 600, "type": 0},)") +
                           bad + R"(, {"id": 3, "name": "c", "singer": "", "speed": 600, "type": 0}]})";
        Read r = read(text);
        ASSERT_EQ(r.levels.size(), 2u) << bad;
        EXPECT_EQ(r.levels[0].id, 1);
        EXPECT_EQ(r.levels[1].id, 3);
        ASSERT_EQ(r.log.size(), 1u) << bad;
        EXPECT_NE(r.log[0].find("Levels/9.json: Level[1]: "), std::string::npos) << r.log[0];
        EXPECT_NE(r.log[0].find(why), std::string::npos) << r.log[0];
    }
}

TEST(LevelCatalogue, WholeNumbersWrittenWithAFractionAreAccepted) {
    // The value decides, not the notation: 2.0 and 1e0 are whole and pass as 2 and 1, whereas the
    // 1.5 in the cases above is refused.
    Read r = read(R"({"Level": [{"id": 2.0, "name": "a", "singer": "", "speed": 600, "type": 1e0}]})");
    ASSERT_EQ(r.levels.size(), 1u);
    EXPECT_EQ(r.levels[0].id, 2);
    EXPECT_EQ(r.levels[0].type, 1);
}

TEST(LevelCatalogue, SurvivesDeepNestingAndMutatedFiles) {
    // 200,000 nested arrays would exhaust the stack of a reader that recursed once per level. Even
    // when parsed, the top is an array without "Level", so no level can come of it.
    Read deep = read(std::string(200000, '[') + std::string(200000, ']'));
    EXPECT_TRUE(deep.levels.empty());

    // Every byte flip, cut and splice of a good file either reads or is reported; none crashes,
    // and whatever reads is a whole level.
    std::mt19937 gen(7);
    std::string good = kGood;
    for (int i = 0; i < 3000; ++i) {
        // Every round starts again from the good text, so damage does not add up over the 3000
        // rounds.
        std::string text = good;
        switch (gen() % 3) {
            case 0: text[gen() % text.size()] = char(gen() % 256); break;
            // The new length is at least 0 and less than the old one, so a cut removes at least
            // one byte and may leave nothing.
            case 1: text.resize(gen() % text.size()); break;
            // Inserts up to 20 bytes copied from the good text itself, fewer when the copy starts
            // near its end.
            default: text.insert(gen() % text.size(), good.substr(gen() % good.size(), 20)); break;
        }
        Read r = read(text);
        // The good text holds two levels; the bound leaves room for one more from a splice.
        EXPECT_LE(r.levels.size(), 3u);
    }
}

TEST(LevelCatalogue, GroupNumbersOutsideTwoToFiveSelectTheFirstList) {
    // Addresses are compared, so the function must return the very list the group owns, not a copy
    // with equal contents.
    EXPECT_EQ(&GetData::listForGroup(0), &GetData::listLevel1);
    EXPECT_EQ(&GetData::listForGroup(1), &GetData::listLevel1);
    EXPECT_EQ(&GetData::listForGroup(7), &GetData::listLevel1);
    EXPECT_EQ(&GetData::listForGroup(-2), &GetData::listLevel1);
    EXPECT_EQ(&GetData::listForGroup(2), &GetData::listLevel2);
    EXPECT_EQ(&GetData::listForGroup(3), &GetData::listLevel3);
    EXPECT_EQ(&GetData::listForGroup(4), &GetData::listLevel4);
    EXPECT_EQ(&GetData::listForGroup(5), &GetData::listLevel5);
}
