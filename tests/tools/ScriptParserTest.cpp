// Reading scenario scripts: every command's form, comments, quotes, and the line a fault names.
#include <gtest/gtest.h>

#include "tools/sim/ScriptParser.h"

namespace {

using K = ScriptCommand::Kind;

// Parses one line that must hold a valid command. It returns a value, so it cannot use gtest's
// ASSERT macros, which return nothing; a refusal is recorded with ADD_FAILURE and a default
// command comes back. The caller then runs on, and its own checks on that default command may add
// further failures for the same line.
ScriptCommand one(const std::string& line) {
    auto parsed = ScriptParser::parse(line);
    if (auto* bad = std::get_if<ScriptError>(&parsed)) {
        ADD_FAILURE() << line << ": " << bad->message;
        return {};
    }
    auto& commands = std::get<std::vector<ScriptCommand>>(parsed);
    EXPECT_EQ(commands.size(), 1u) << line;
    // The size check above does not stop the function, and front() on an empty vector is
    // undefined, so an empty result is replaced by a default command.
    return commands.empty() ? ScriptCommand{} : commands.front();
}

// Joins the selectors' texts with single spaces, so that a table row can state them as one string:
// two selectors A and B/C give "A B/C", and a command without selectors gives "".
std::string selectors(const ScriptCommand& c) {
    std::string out;
    for (auto& s : c.selectors) out += (out.empty() ? "" : " ") + s.text();
    return out;
}

// One accepted line and what it must parse to. Rows give 0 or "" where the command has no number,
// word or selector, so a value that strays into the wrong member fails too.
struct Good {
    const char* line;
    K kind;
    int count;
    const char* text;
    const char* selectors;
};

// One refused script, the line its error must name, counted from 1, and the whole message,
// compared exactly rather than searched for.
struct Bad {
    const char* script;
    int line;
    const char* message;
};

}  // namespace

TEST(ScriptParser, ReadsAScriptWithCommentsAndBlankLines) {
    auto parsed = ScriptParser::parse(
        "# Open the first group.\n"
        "\n"
        "until LOADSTARTGAME.instance == true max 100   # the boot loader is up\n"
        "click Content/InfoSong#0\r\n"
        "   \t\n"
        "dump txtStatusTap\n");
    // If the script were refused, std::get would throw std::bad_variant_access, which gtest
    // reports as a failure of this test.
    auto& commands = std::get<std::vector<ScriptCommand>>(parsed);
    // Fatal, because the checks below index the first three commands.
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].kind, K::Until);
    EXPECT_EQ(commands[0].line, 3);
    EXPECT_EQ(commands[0].count, 100);
    // Neither "max 100" nor the trailing comment is part of the condition; the limit went to
    // count.
    EXPECT_EQ(commands[0].condition->text(), "LOADSTARTGAME.instance == true");
    EXPECT_EQ(commands[1].line, 4);
    EXPECT_EQ(selectors(commands[1]), "Content/InfoSong#0") << "a '#' inside a word is no comment";
    EXPECT_EQ(commands[2].line, 6);
}

TEST(ScriptParser, ReadsEveryCommand) {
    // Beyond the plain forms, the rows pin down that a key letter is upper-cased (e gives "E"),
    // that until and expect without a max get the default limit while "max 0" stays 0, and that
    // quotes group words and are then dropped.
    const Good cases[] = {
        {"wait 59", K::Wait, 59, "", ""},
        {"wait 0", K::Wait, 0, "", ""},
        {"tap", K::Tap, 0, "", ""},
        {"key Space", K::Key, 0, "Space", ""},
        {"key e", K::Key, 0, "E", ""},
        {"key 7", K::Key, 0, "7", ""},
        {"key F11", K::Key, 0, "F11", ""},
        {"key Escape", K::Key, 0, "Escape", ""},
        {"focus lost", K::FocusLost, 0, "", ""},
        {"click GROUPLEVEL/1", K::Click, 0, "", "GROUPLEVEL/1"},
        {"drag Content 0 -400.5", K::Drag, 0, "", "Content"},
        {"until GameManager.isStartGame == true", K::Until, ScriptParser::kDefaultUntilMax, "", ""},
        {"until frame >= 10 max 0", K::Until, 0, "", ""},
        {"expect GameManager.countPer == 100", K::Expect, ScriptParser::kDefaultUntilMax, "", ""},
        {"autoplay off", K::Autoplay, 0, "", ""},
        {"pref sumDiamond 300", K::Pref, 300, "sumDiamond", ""},
        {"pref \"star 1 2\" -5", K::Pref, -5, "star 1 2", ""},
        {"ad reward", K::Ad, 0, "reward", ""},
        {"save", K::Save, 0, "", ""},
        {"save \"out dir/map.json\"", K::Save, 0, "out dir/map.json", ""},
        {"shot frame.png", K::Shot, 0, "frame.png", ""},
        {"dump", K::Dump, 0, "", ""},
        {"dump txtStatusTap ENDGAME/txtPercentPer InfoSong#2", K::Dump, 0, "", "txtStatusTap ENDGAME/txtPercentPer InfoSong#2"},
    };
    for (const Good& g : cases) {
        ScriptCommand c = one(g.line);
        EXPECT_EQ(c.kind, g.kind) << g.line;
        EXPECT_EQ(c.count, g.count) << g.line;
        EXPECT_EQ(c.text, g.text) << g.line;
        EXPECT_EQ(selectors(c), g.selectors) << g.line;
    }
    // Good has no members for the switch and the drag distance, so these are checked apart. -400.5
    // is exact in a float, so comparing with == is sound.
    EXPECT_TRUE(one("autoplay on").on);
    EXPECT_EQ(one("drag Content 0 -400.5").delta, (engine::Vec2{0, -400.5f}));
}

TEST(ScriptParser, TakesTheRestOfTheLineAsTheConditionsValue) {
    struct Case {
        const char* line;
        const char* condition;
        int max;
    };
    // An empty condition marks a line that must be refused. The expected text is the value as JSON
    // written without spaces, so [0, 0, -800] becomes [0,0,-800]. A max inside the quotes belongs
    // to the value: x == "max 5" keeps it and gets the default limit.
    for (const Case& c : {Case{"until objects.txtStatusTap.text == \"PERFECT #1\" max 5", "objects.txtStatusTap.text == \"PERFECT #1\"", 5},
                          Case{"expect CameraManager.position == [0, 0, -800]", "CameraManager.position == [0,0,-800]", ScriptParser::kDefaultUntilMax},
                          Case{"until x == \"max 5\"", "x == \"max 5\"", ScriptParser::kDefaultUntilMax},
                          Case{"expect x == 1 max 5", "", 0}}) {
        auto parsed = ScriptParser::parse(c.line);
        if (!*c.condition) {
            EXPECT_TRUE(std::holds_alternative<ScriptError>(parsed)) << "expect takes no max: " << c.line;
            continue;
        }
        ScriptCommand cmd = one(c.line);
        EXPECT_EQ(cmd.condition->text(), c.condition);
        EXPECT_EQ(cmd.count, c.max) << c.line;
    }
}

TEST(ScriptParser, NamesTheFirstBadLine) {
    // A malformed number gets the usage line, while a well-formed one that is too big gets a range
    // message quoting it: "wait 1.5" against "wait 2147483648", one more than a 32-bit int holds.
    const Bad cases[] = {
        {"wait 1\njump\n", 2, "unknown command 'jump'"},
        {"wait\n", 1, "usage: wait FRAMES (a whole number from 0)"},
        {"wait -1\n", 1, "usage: wait FRAMES (a whole number from 0)"},
        {"wait 1.5\n", 1, "usage: wait FRAMES (a whole number from 0)"},
        {"wait 2147483648\n", 1, "wait: FRAMES 2147483648 is out of range (0 to 2147483647)"},
        {"tap twice\n", 1, "usage: tap"},
        {"key Shift\n", 1, "usage: key NAME (Space, Escape, F1..F12, a letter or a digit)"},
        {"key F13\n", 1, "usage: key NAME (Space, Escape, F1..F12, a letter or a digit)"},
        {"focus\n", 1, "usage: focus lost"},
        {"focus gained\n", 1, "usage: focus lost"},
        {"click\n", 1, "usage: click SELECTOR"},
        {"click A B\n", 1, "usage: click SELECTOR"},
        {"click Content/\n", 1, "bad selector 'Content/': empty name"},
        {"click InfoSong#x\n", 1, "bad selector 'InfoSong#x': '#' must be followed by a match number from 0"},
        {"drag Content 0\n", 1, "usage: drag SELECTOR DX DY (screen pixels)"},
        {"drag Content up 10\n", 1, "usage: drag SELECTOR DX DY (screen pixels)"},
        {"until frame ==\n", 1, "usage: until PATH OP VALUE [max FRAMES]"},
        {"until frame => 3\n", 1, "unknown comparison '=>' (use == != < <= > >=)"},
        {"until frame == PERFECT\n", 1, "value 'PERFECT' is not a JSON literal (strings need double quotes)"},
        {"until frame == 3 max many\n", 1, "usage: until PATH OP VALUE [max FRAMES]"},
        {"until frame == 3 max 99999999999\n", 1, "until: max FRAMES 99999999999 is out of range (0 to 2147483647)"},
        {"until frame..x == 3\n", 1, "bad path 'frame..x': empty member"},
        {"until objects == 3\n", 1, "bad path 'objects': objects. must be followed by a selector"},
        {"expect objects.A#-1.name == 3\n", 1, "bad selector 'A#-1': '#' must be followed by a match number from 0"},
        {"autoplay maybe\n", 1, "usage: autoplay on|off"},
        {"pref coins\n", 1, "usage: pref KEY VALUE (VALUE a 32-bit integer)"},
        {"pref coins 3000000000\n", 1, "pref: VALUE 3000000000 does not fit a 32-bit integer"},
        {"pref coins -3000000000\n", 1, "pref: VALUE -3000000000 does not fit a 32-bit integer"},
        {"pref \"\" 3\n", 1, "usage: pref KEY VALUE (VALUE a 32-bit integer)"},
        {"pref \"coins 3\n", 1, "unclosed quote"},
        {"ad open\n", 1, "usage: ad close|reward"},
        {"save a b\n", 1, "usage: save [PATH]"},
        {"shot\n", 1, "usage: shot FILE"},
        {"dump A//B\n", 1, "bad selector 'A//B': empty name"},
    };
    for (const Bad& b : cases) {
        auto parsed = ScriptParser::parse(b.script);
        auto* error = std::get_if<ScriptError>(&parsed);
        // get_if gives null when the script was accepted, and the next lines dereference it. A
        // failure here ends the test, so later rows are not tried.
        ASSERT_TRUE(error) << b.script;
        EXPECT_EQ(error->line, b.line) << b.script;
        EXPECT_EQ(error->message, b.message) << b.script;
    }
}

TEST(ScriptParser, AValueNestedDeeperThanAnyDumpIsRefusedNotRecursedThrough) {
    // Wraps a text in that many arrays: nested(2, "1") gives [[1]], and nested(3) gives [[[]]].
    auto nested = [](size_t depth, const std::string& inside = "") {
        return std::string(depth, '[') + inside + std::string(depth, ']');
    };
    // A parser that called itself once per level could exhaust the stack on a million levels and
    // take the whole test process down, instead of returning an error.
    auto parsed = ScriptParser::parse("expect frame == " + nested(1000000) + "\n");
    auto* error = std::get_if<ScriptError>(&parsed);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, "value nested more than 64 deep");
    // At the limit it is read; brackets inside strings are text, not nesting.
    EXPECT_EQ(one("expect frame == " + nested(Condition::kMaxDepth)).kind, K::Expect);
    // Only two real levels; counting the 100 braces in the string would make 102 and pass the
    // limit of 64.
    EXPECT_EQ(one("expect frame == " + nested(2, "\"" + std::string(100, '{') + "\"")).kind, K::Expect);
    // The object is one level and the arrays fill the rest, so this sits exactly at the limit. The
    // closing brackets in the string of "a" must not lower the count either.
    EXPECT_EQ(one("until frame == {\"a\": \"]]]\", \"b\": " + nested(Condition::kMaxDepth - 1) + "}").kind, K::Until);
}
