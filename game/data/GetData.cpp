// Reads the level catalogue files. The files ship with the game, but a user may replace them,
// so every member is checked: a bad level is reported and skipped, never trusted.
#include "game/data/GetData.h"

#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/base/Log.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/format/Utf8.h"

// Turns catalogue text into InfoLevel records in two stages. getJsonDataLevel checks the outer
// shape of the document, then readLevel takes one array element at a time and gives back either a
// finished level or the reason it has none. readInt and readFloat narrow JSON numbers with the
// range tested before the cast. Parsing appends to the list the caller passes in, so the tie
// between a file and a group is made by the caller.
ENGINE_REGISTER(GetData);

std::vector<InfoLevel> GetData::listLevel1;
std::vector<InfoLevel> GetData::listLevel2;
std::vector<InfoLevel> GetData::listLevel3;
std::vector<InfoLevel> GetData::listLevel4;
std::vector<InfoLevel> GetData::listLevel5;

namespace {

using nlohmann::json;

// A whole number that fits a 32-bit int; 3.0 is accepted as 3, 3.5 is not.
std::optional<int> readInt(const json& v) {
    // Unsigned values go first because is_number_integer is true for them as well. Read as
    // int64_t, 18446744073709551615 would wrap to -1 and pass the range test below.
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(v.get<uint64_t>());
    }
    if (v.is_number_integer()) {
        int64_t i = v.get<int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(i);
    }
    if (!v.is_number()) return std::nullopt;
    double d = v.get<double>();
    // The range must be tested before the cast, since converting an out-of-range double to int is
    // undefined. 1e10 equals its own floor but lies above 2147483647, so it is refused here.
    if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(d);
}

// A number that a 32-bit float holds without becoming infinite.
std::optional<float> readFloat(const json& v) {
    if (!v.is_number()) return std::nullopt;
    double d = v.get<double>();
    // Compared as doubles, before narrowing: 1e39 is finite as a double but beyond the largest
    // float, about 3.4e38. Lost precision is accepted, so 0.1 becomes the nearest float.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

// A name or singer longer than this is cut to it: no title needs more, and the menus draw it
// shortened anyway.
constexpr size_t kMostNameCharacters = 100;

// Finds where a text stops being JSON, without exceptions: nlohmann's reader hands the place to
// a SAX handler, which here keeps nothing else.
struct SyntaxErrorPlace : nlohmann::json_sax<json> {
    size_t byte = 0;
    std::string what;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
        byte = position;
        what = e.what();
        return false;
    }
};

// "line L, column C: why" of the first syntax error of a text that is not JSON.
std::string syntaxError(const std::string& text) {
    SyntaxErrorPlace place;
    json::sax_parse(text, &place, nlohmann::detail::input_format_t::json, /*strict=*/true);
    // nlohmann counts the byte it stopped at from 1; its message ends in what it read last.
    std::string why = place.what;
    if (auto colon = why.find(": "); colon != std::string::npos) why = why.substr(colon + 2);
    return engine::lineAndColumn(text, place.byte > 0 ? place.byte - 1 : 0) + ": " + why;
}

// The text cut to kMostNameCharacters, with a note of the cut in notes.
std::string capped(const std::string& text, const char* member, std::vector<std::string>& notes) {
    std::string_view kept = engine::firstCharacters(text, kMostNameCharacters);
    if (kept.size() == text.size()) return text;
    notes.push_back(std::string("\"") + member + "\" is longer than " + std::to_string(kMostNameCharacters) +
                    " characters; cut to its first " + std::to_string(kMostNameCharacters));
    return std::string(kept);
}

// Builds one level, or says what is wrong with it; what it mended is said in notes.
std::optional<InfoLevel> readLevel(const json& level, std::string& problem, std::vector<std::string>& notes) {
    if (!level.is_object()) {
        problem = "not an object";
        return std::nullopt;
    }
    auto member = [&](const char* name) -> const json* {
        auto it = level.find(name);
        if (it == level.end()) {
            problem = std::string("\"") + name + "\" is missing";
            return nullptr;
        }
        return &*it;
    };
    auto mistyped = [&](const char* name, const char* expected) {
        problem = std::string("\"") + name + "\" is not " + expected;
    };

    const json* id = member("id");
    if (!id) return std::nullopt;
    auto idValue = readInt(*id);
    if (!idValue) return mistyped("id", "a 32-bit whole number"), std::nullopt;

    const json* name = member("name");
    if (!name) return std::nullopt;
    if (!name->is_string()) return mistyped("name", "a string"), std::nullopt;

    const json* singer = member("singer");
    if (!singer) return std::nullopt;
    if (!singer->is_string()) return mistyped("singer", "a string"), std::nullopt;

    const json* speed = member("speed");
    if (!speed) return std::nullopt;
    auto speedValue = readFloat(*speed);
    if (!speedValue) return mistyped("speed", "a 32-bit float"), std::nullopt;

    const json* type = member("type");
    if (!type) return std::nullopt;
    auto typeValue = readInt(*type);
    if (!typeValue) return mistyped("type", "a 32-bit whole number"), std::nullopt;

    // "line1" to "line10" joined in order; an absent or null one adds nothing.
    std::string strLine;
    for (int i = 1; i <= 10; ++i) {
        std::string key = "line" + std::to_string(i);
        auto it = level.find(key);
        if (it == level.end() || it->is_null()) continue;
        if (!it->is_string()) return mistyped(key.c_str(), "a string"), std::nullopt;
        strLine += it->get_ref<const std::string&>();
    }
    std::string nameText = capped(name->get<std::string>(), "name", notes);
    std::string singerText = capped(singer->get<std::string>(), "singer", notes);
    return InfoLevel(*idValue, std::move(nameText), std::move(singerText), *speedValue, *typeValue, std::move(strLine));
}

}  // namespace

void GetData::getJsonDataLevel(const std::string& ta, std::vector<InfoLevel>& lst, const std::string& source,
                               engine::Log& log) {
    // A stray byte that is not UTF-8 (a name saved in Latin-1) would make the whole file
    // unreadable: it is read as U+FFFD instead, and said.
    std::string repaired;
    if (size_t bad = engine::firstBadUtf8(ta); bad != std::string::npos) {
        log.write(source + ": " + engine::lineAndColumn(ta, bad) + ": not valid UTF-8; each such byte read as U+FFFD");
        repaired = engine::repairUtf8(ta);
    }
    const std::string& text = repaired.empty() ? ta : repaired;
    json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        log.write(source + ": not valid JSON at " + syntaxError(text) + "; no levels read");
        return;
    }
    if (!doc.is_object() || !doc.contains("Level")) {
        log.write(source + ": no \"Level\" member; no levels read");
        return;
    }
    const json& levels = doc["Level"];
    if (!levels.is_array()) {
        log.write(source + ": \"Level\" is not an array; no levels read");
        return;
    }
    for (size_t i = 0; i < levels.size(); ++i) {
        std::string problem, at = source + ": Level[" + std::to_string(i) + "]: ";
        std::vector<std::string> notes;
        auto level = readLevel(levels[i], problem, notes);
        for (const std::string& note : notes) log.write(at + note);
        if (level)
            lst.push_back(std::move(*level));
        else
            log.write(at + problem + "; level skipped");
    }
}

void GetData::getJsonDataLevel(const std::string& ta, std::vector<InfoLevel>& lst) {
    getJsonDataLevel(ta, lst, "catalogue", engine::Engine::current().log());
}

// The caller gets the list itself, not a copy, so appending to it later can invalidate references
// to its levels. Group 0, the launch value of GameManager::idGroup, falls to the default.
std::vector<InfoLevel>& GetData::listForGroup(int group) {
    switch (group) {
        case 2: return listLevel2;
        case 3: return listLevel3;
        case 4: return listLevel4;
        case 5: return listLevel5;
        default: return listLevel1;
    }
}

void GetData::reflectStatics(engine::FieldVisitor& f) {
    // The visitor takes mutable references, so it is given copies of the sizes; nothing it writes
    // can reach the lists.
    int lengths[5] = {int(listLevel1.size()), int(listLevel2.size()), int(listLevel3.size()), int(listLevel4.size()),
                      int(listLevel5.size())};
    const char* names[5] = {"listLevel1", "listLevel2", "listLevel3", "listLevel4", "listLevel5"};
    for (int i = 0; i < 5; ++i) f.field(names[i], lengths[i]);
}

void GetData::resetStatics() {
    for (int group = 1; group <= 5; ++group) listForGroup(group).clear();
}
