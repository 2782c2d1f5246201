// The scenario script's reader: words, then one command per line.
#include "tools/sim/ScriptParser.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

namespace {

// Turns a script's text into ScriptCommand values, stopping at the first line at fault.
// ScriptParser::parse cuts the text into numbered lines, splitWords makes words of a line, and
// command finds the kind in kKinds by the first word and checks the arguments after it. A Word
// keeps its raw range beside its decoded text because until and expect cut their value out of the
// line itself, quotes included. A fault travels up as an empty optional with its reason in *error,
// and parse adds the line number.
struct Word {
    std::string text;   // unquoted
    size_t begin = 0;   // where the raw word starts and ends in its line
    size_t end = 0;
};

// The words of a line up to its comment; on a bad quote returns nothing and says why.
std::optional<std::vector<Word>> splitWords(const std::string& line, std::string* error) {
    std::vector<Word> words;
    size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        Word w;
        w.begin = i;
        if (line[i] == '"') {
            // Steps over the character after a backslash, so an escaped quote does not end the
            // word. A backslash at the very end of the line carries i past the size, which the
            // check below takes as an unclosed quote.
            for (++i; i < line.size() && line[i] != '"'; ++i)
                if (line[i] == '\\') ++i;
            if (i >= line.size()) {
                *error = "unclosed quote";
                return std::nullopt;
            }
            ++i;
            auto decoded = nlohmann::json::parse(line.substr(w.begin, i - w.begin), nullptr, false);
            if (!decoded.is_string()) {
                *error = "bad quoted word " + line.substr(w.begin, i - w.begin);
                return std::nullopt;
            }
            w.text = decoded.get<std::string>();
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
            w.text = line.substr(w.begin, i - w.begin);
        }
        w.end = i;
        words.push_back(std::move(w));
    }
    return words;
}

// The whole of s must be the number: from_chars skips no spaces and stops at the first character
// that does not fit, so "12" gives 12 while "12x" leaves ptr short of the end and gives nothing.
template <class T>
std::optional<T> number(const std::string& s) {
    T v{};
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

// Whether s is a whole number too large (or too small) for T: it is then refused for its size,
// not for its form.
template <class T>
bool outOfRange(const std::string& s) {
    T v{};
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // On overflow from_chars still moves ptr past all the digits, so for int "99999999999" is out
    // of range, while "99999999999x" is not and gets the usage message.
    return ec == std::errc::result_out_of_range && ptr == s.data() + s.size();
}

std::string beyondFrames(const std::string& s) {
    return "FRAMES " + s + " is out of range (0 to " + std::to_string(std::numeric_limits<int>::max()) + ")";
}

// The engine's name of a key the script may press, or nothing; "Ctrl+", "Shift+" or both, in
// that order, before it hold those down with it.
std::optional<std::string> keyName(const std::string& name) {
    // The rest after the prefix goes through keyName again, so its letter is upper-cased too:
    // "Ctrl+z" becomes "Ctrl+Z". A bare "Ctrl+" has nothing left to name, fails the size test and
    // is refused at the end.
    for (const char* mod : {"Ctrl+Shift+", "Ctrl+", "Shift+"})
        if (name.rfind(mod, 0) == 0 && name.size() > std::string(mod).size()) {
            auto key = keyName(name.substr(std::string(mod).size()));
            return key ? std::optional<std::string>(mod + *key) : std::nullopt;
        }
    if (name == "Space" || name == "Escape") return name;
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0])))
        return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))));
    if (name.size() == 1 && std::isdigit(static_cast<unsigned char>(name[0]))) return name;
    if (name.size() >= 2 && name[0] == 'F')
        if (auto n = number<int>(name.substr(1)); n && *n >= 1 && *n <= 12) return name;
    return std::nullopt;
}

// Names match exactly, case included. A new command needs a row here and a case in command's
// switch; without the case the line is refused with an empty reason.
const std::pair<const char*, ScriptCommand::Kind> kKinds[] = {
    {"wait", ScriptCommand::Kind::Wait},     {"tap", ScriptCommand::Kind::Tap},
    {"key", ScriptCommand::Kind::Key},       {"click", ScriptCommand::Kind::Click},
    {"drag", ScriptCommand::Kind::Drag},     {"until", ScriptCommand::Kind::Until},
    {"expect", ScriptCommand::Kind::Expect}, {"autoplay", ScriptCommand::Kind::Autoplay},
    {"pref", ScriptCommand::Kind::Pref},     {"ad", ScriptCommand::Kind::Ad},
    {"save", ScriptCommand::Kind::Save},     {"shot", ScriptCommand::Kind::Shot},
    {"dump", ScriptCommand::Kind::Dump},     {"focus", ScriptCommand::Kind::FocusLost},
};

// Reads one line's command from its words; on a fault returns nothing and says why.
std::optional<ScriptCommand> command(const std::string& line, const std::vector<Word>& w, std::string* error) {
    ScriptCommand c;
    // Needs at least one word, which parse ensures by skipping lines that have none.
    const std::string& name = w[0].text;
    bool known = false;
    for (auto& [text, kind] : kKinds)
        if (name == text) {
            c.kind = kind;
            known = true;
        }
    if (!known) {
        *error = "unknown command '" + name + "'";
        return std::nullopt;
    }
    size_t n = w.size() - 1;  // arguments
    auto refuse = [&](std::string why) {
        *error = std::move(why);
        return std::nullopt;
    };
    auto usage = [&](const char* form) { return refuse(std::string("usage: ") + form); };
    // Selector::parse has already written the reason to *error when this returns false, so callers
    // return nothing without going through refuse.
    auto selector = [&](const std::string& text) {
        auto s = Selector::parse(text, error);
        if (s) c.selectors.push_back(*s);
        return s.has_value();
    };
    using K = ScriptCommand::Kind;
    switch (c.kind) {
        case K::Wait: {
            auto frames = n == 1 ? number<int>(w[1].text) : std::nullopt;
            // Must come before the usage check: number gives nothing for a bad size and a bad form
            // alike, and only here can the two be told apart. "wait 99999999999" is told the
            // range, "wait -5" the usage.
            if (n == 1 && outOfRange<int>(w[1].text)) return refuse("wait: " + beyondFrames(w[1].text));
            if (!frames || *frames < 0) return usage("wait FRAMES (a whole number from 0)");
            c.count = *frames;
            return c;
        }
        case K::Tap:
            if (n != 0) return usage("tap");
            return c;
        case K::Key: {
            auto key = n == 1 ? keyName(w[1].text) : std::nullopt;
            if (!key) return usage("key NAME (Space, Escape, F1..F12, a letter or a digit)");
            c.text = *key;
            return c;
        }
        case K::FocusLost:
            if (n != 1 || w[1].text != "lost") return usage("focus lost");
            return c;
        case K::Click:
            if (n != 1) return usage("click SELECTOR");
            if (!selector(w[1].text)) return std::nullopt;
            return c;
        case K::Drag: {
            // A wrong argument count leaves both offsets empty, so the one check below covers
            // count and form, and w[2] and w[3] are read only when they exist.
            auto dx = n == 3 ? number<float>(w[2].text) : std::nullopt;
            auto dy = n == 3 ? number<float>(w[3].text) : std::nullopt;
            if (!dx || !dy) return usage("drag SELECTOR DX DY (screen pixels)");
            if (!selector(w[1].text)) return std::nullopt;
            c.delta = {*dx, *dy};
            return c;
        }
        case K::Until:
        case K::Expect: {
            const char* form = c.kind == K::Until ? "until PATH OP VALUE [max FRAMES]" : "expect PATH OP VALUE";
            if (n < 3) return usage(form);
            size_t last = w.size() - 1;  // the value's last word
            // Set for expect as well, though only until can replace it with a max of its own.
            c.count = ScriptParser::kDefaultUntilMax;
            // Five arguments are the least that hold PATH OP VALUE max N. In "until A.b == 3 max
            // 50" last starts at 5, w[4] is "max", count becomes 50 and last drops to 3, which
            // leaves "3" as the value.
            if (c.kind == K::Until && n >= 5 && w[last - 1].text == "max") {
                auto frames = number<int>(w[last].text);
                if (outOfRange<int>(w[last].text)) return refuse("until: max " + beyondFrames(w[last].text));
                if (!frames || *frames < 0) return usage(form);
                c.count = *frames;
                last -= 2;
            }
            // Cut from the raw line and not joined from the words: a quoted value keeps its quotes
            // and a literal with spaces, such as [1, 2], keeps its spacing, so Condition::parse
            // sees the JSON as written.
            std::string value = line.substr(w[3].begin, w[last].end - w[3].begin);
            c.condition = Condition::parse(w[1].text, w[2].text, value, error);
            if (!c.condition) return std::nullopt;
            return c;
        }
        case K::Autoplay:
            if (n != 1 || (w[1].text != "on" && w[1].text != "off")) return usage("autoplay on|off");
            c.on = w[1].text == "on";
            return c;
        case K::Pref: {
            auto value = n == 2 ? number<int32_t>(w[2].text) : std::nullopt;
            if (n == 2 && outOfRange<int32_t>(w[2].text))
                return refuse("pref: VALUE " + w[2].text + " does not fit a 32-bit integer");
            // KEY is tested for emptiness because a quoted word can decode to no characters at
            // all.
            if (!value || w[1].text.empty()) return usage("pref KEY VALUE (VALUE a 32-bit integer)");
            c.text = w[1].text;
            c.count = *value;
            return c;
        }
        case K::Ad:
            if (n != 1 || (w[1].text != "close" && w[1].text != "reward")) return usage("ad close|reward");
            c.text = w[1].text;
            return c;
        case K::Save:
            if (n > 1) return usage("save [PATH]");
            // Without PATH the text stays empty, which simSave takes as the map saver's own file.
            if (n == 1) c.text = w[1].text;
            return c;
        case K::Shot:
            if (n != 1) return usage("shot FILE");
            c.text = w[1].text;
            return c;
        case K::Dump:
            // No selectors at all is a valid dump; otherwise the first malformed one refuses the
            // line.
            for (size_t i = 1; i < w.size(); ++i)
                if (!selector(w[i].text)) return std::nullopt;
            return c;
    }
    return std::nullopt;
}

}  // namespace

std::variant<std::vector<ScriptCommand>, ScriptError> ScriptParser::parse(const std::string& script) {
    std::vector<ScriptCommand> commands;
    int number = 0;
    size_t begin = 0;
    while (begin < script.size()) {
        size_t end = script.find('\n', begin);
        if (end == std::string::npos) end = script.size();
        std::string line = script.substr(begin, end - begin);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        begin = end + 1;
        ++number;
        std::string error;
        auto words = splitWords(line, &error);
        if (!words) return ScriptError{number, error};
        if (words->empty()) continue;
        auto c = command(line, *words, &error);
        if (!c) return ScriptError{number, error};
        c->line = number;
        commands.push_back(std::move(*c));
    }
    return commands;
}
