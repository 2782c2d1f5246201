// Writing and reading the replay text, line by line.
#include "game/replay/Replay.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace {

constexpr std::string_view kMagic = "tapline-replay";

// The shortest text that reads back to the same float.
std::string number(float v) {
    char buffer[32];
    // to_chars writes no terminating zero, so the string is built from the end pointer it returns.
    auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    return std::string(buffer, end);
}

// Leading zeros are not written: 255 becomes "ff". The largest value takes 16 digits, which fits
// the buffer, and parse with base 16 reads either length.
std::string hex(uint64_t v) {
    char buffer[17];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, v, 16).ptr;
    return std::string(buffer, end);
}

// The flag letters of a frame's pointer and window state; "-" for none.
struct Flag {
    char letter;
    bool engine::InputFrame::*member;
};
// The writer emits letters in table order, so a frame with pointerDown and pointerHeld gets "dh";
// the reader takes them in any order. Both sides use this table, so a new flag needs just a row
// here, but older readers refuse its letter.
constexpr Flag kFlags[] = {{'d', &engine::InputFrame::pointerDown},
                           {'h', &engine::InputFrame::pointerHeld},
                           {'u', &engine::InputFrame::pointerUp},
                           {'g', &engine::InputFrame::pointerDrag},
                           {'f', &engine::InputFrame::focusLost}};

// True when the input holds nothing worth writing. Such a frame is stored as its time alone, and
// reading it back leaves the input at its defaults. An input member added to the format must be
// tested here too, or its value would be dropped from otherwise quiet frames.
bool quiet(const engine::InputFrame& f) {
    for (const Flag& flag : kFlags)
        if (f.*flag.member) return false;
    return f.keysDown.empty() && f.pressTime == 0 && f.pointer.x == 0 && f.pointer.y == 0;
}

// Splits a line at single spaces.
std::vector<std::string_view> words(std::string_view line) {
    // The words are views into the line, so the text must outlive them. Two spaces in a row give
    // an empty word between them, and an empty line gives no words.
    std::vector<std::string_view> out;
    while (!line.empty()) {
        size_t space = line.find(' ');
        out.push_back(line.substr(0, space));
        if (space == std::string_view::npos) break;
        line.remove_prefix(space + 1);
    }
    return out;
}

// Succeeds only when the whole text is consumed, so "12x" and "" both fail, as does a number too
// large for T. The base applies to integers alone.
template <typename T>
bool parse(std::string_view text, T& out, int base = 10) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>) r = std::from_chars(text.data(), end, out);
    else r = std::from_chars(text.data(), end, out, base);
    return r.ec == std::errc() && r.ptr == end;
}

// from_chars accepts "inf" and "nan" as floats, so parsed floats need this check before their
// ranges mean anything.
bool finite(float v) { return std::isfinite(v); }

// Walks the text one line at a time without copying it, so the caller's text must stay alive while
// the words are in use.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    /// The next line's words, or false at the end of the text.
    bool next(std::vector<std::string_view>& out) {
        if (text_.empty()) return false;
        size_t nl = text_.find('\n');
        std::string_view line = text_.substr(0, nl);
        // A last line without a newline is taken whole. At the end of the text the counter stays
        // put, so an error there names the last line read.
        text_.remove_prefix(nl == std::string_view::npos ? text_.size() : nl + 1);
        ++line_;
        out = words(line);
        return true;
    }
    /// The next line, which must be `key VALUE...` with `count` values.
    bool field(std::string_view key, size_t count, std::vector<std::string_view>& out) {
        // The key stays in out[0], so the values start at index 1. The line is used up even when
        // it does not match.
        return next(out) && out.size() == count + 1 && out[0] == key;
    }
    int line() const { return line_; }

private:
    std::string_view text_;
    int line_ = 0;
};

// A frame line has either one word, the time, or at least five: time, flags, pointer x, pointer y,
// press time, then any keys. "0.5 dh 10 20 0.25" lasts 0.5 seconds with two flags set, the pointer
// at (10, 20) and a press time of 0.25. The frame passed in must be fresh, as flags are only ever
// switched on.
bool readFrame(const std::vector<std::string_view>& w, ReplayFrame& frame) {
    if (w.empty() || !parse(w[0], frame.frameTime) || !finite(frame.frameTime) || frame.frameTime <= 0 || frame.frameTime > Replay::kLongestFrame) return false;
    if (w.size() == 1) return true;
    if (w.size() < 5) return false;
    engine::InputFrame& in = frame.input;
    if (w[1] != "-")
        for (char c : w[1]) {
            const Flag* flag = nullptr;
            for (const Flag& f : kFlags)
                if (f.letter == c) flag = &f;
            if (!flag) return false;
            in.*flag->member = true;
        }
    if (!parse(w[2], in.pointer.x) || !parse(w[3], in.pointer.y) || !parse(w[4], in.pressTime)) return false;
    // The press time must lie within its own frame, from 0 to frameTime.
    if (!finite(in.pointer.x) || !finite(in.pointer.y) || !finite(in.pressTime) || in.pressTime < 0 ||
        in.pressTime > frame.frameTime)
        return false;
    for (size_t i = 5; i < w.size(); ++i) {
        if (w[i].empty()) return false;
        in.keysDown.insert(std::string(w[i]));
    }
    return true;
}

}  // namespace

// The header lines come out in the order read() asks for them; the two must change together, along
// with kVersion.
std::string Replay::write() const {
    std::ostringstream out;
    out << kMagic << ' ' << kVersion << '\n'
        << "level " << group << ' ' << id << '\n'
        << "map " << hex(mapHash) << '\n'
        << "catalogue " << hex(catalogueHash) << '\n'
        << "audio-offset " << audioOffsetMs << '\n'
        << "result " << stars << ' ' << percent << '\n'
        << "frames " << frames.size() << '\n';
    for (const ReplayFrame& f : frames) {
        // Floats go through number() because a stream's default six digits would not give back the
        // same float, and the replayed run could drift.
        out << number(f.frameTime);
        const engine::InputFrame& in = f.input;
        if (!quiet(in)) {
            out << ' ';
            bool any = false;
            for (const Flag& flag : kFlags)
                if (in.*flag.member) out << flag.letter, any = true;
            // The dash keeps the later words in their places when no flag is set: a pointer at
            // (10, 20) in a half-second frame gives "0.5 - 10 20 0".
            if (!any) out << '-';
            out << ' ' << number(in.pointer.x) << ' ' << number(in.pointer.y) << ' ' << number(in.pressTime);
            for (const engine::Key& key : in.keysDown) out << ' ' << key;
        }
        out << '\n';
    }
    out << "end\n";
    return out.str();
}

std::variant<Replay, std::string> Replay::read(std::string_view text) {
    Reader in(text);
    std::vector<std::string_view> w;
    // Refers to the reader itself, so it reports the line reached at the moment of the call.
    auto bad = [&](const std::string& what) { return "line " + std::to_string(in.line()) + ": " + what; };
    int version = 0;
    if (!in.next(w) || w.size() != 2 || w[0] != kMagic || !parse(w[1], version)) return std::string("not a replay");
    // Tested before any other field, so a file of another version is reported as such and not as a
    // malformed line.
    if (version != kVersion)
        return "a replay of version " + std::to_string(version) + ", this game reads version " + std::to_string(kVersion);
    Replay r;
    size_t count = 0;
    if (!in.field("level", 2, w) || !parse(w[1], r.group) || !parse(w[2], r.id) || r.group < 1 || r.group > 5 || r.id < 1)
        return bad("expected 'level GROUP ID'");
    if (!in.field("map", 1, w) || !parse(w[1], r.mapHash, 16)) return bad("expected 'map HASH'");
    if (!in.field("catalogue", 1, w) || !parse(w[1], r.catalogueHash, 16)) return bad("expected 'catalogue HASH'");
    if (!in.field("audio-offset", 1, w) || !parse(w[1], r.audioOffsetMs) || std::abs(r.audioOffsetMs) > 1000)
        return bad("expected 'audio-offset MS' (-1000 to 1000)");
    if (!in.field("result", 2, w) || !parse(w[1], r.stars) || !parse(w[2], r.percent) || r.stars < 0 || r.stars > 3 ||
        r.percent < 0 || r.percent > 100)
        return bad("expected 'result STARS PERCENT' (0 to 3, 0 to 100)");
    if (!in.field("frames", 1, w) || !parse(w[1], count) || count > kMostFrames) return bad("expected 'frames COUNT'");
    // The count is the file's claim: room grows with the frames really read.
    r.frames.reserve(std::min<size_t>(count, 1 << 16));
    for (size_t i = 0; i < count; ++i) {
        if (!in.next(w)) return "cut short: " + std::to_string(i) + " of " + std::to_string(count) + " frames";
        // A new frame each turn, so no flags or keys carry over from the one before.
        ReplayFrame frame;
        if (!readFrame(w, frame)) return bad("not a frame");
        r.frames.push_back(std::move(frame));
    }
    // The closing word shows that the text was not cut off right after the last frame. Even an
    // empty line after it counts as further text.
    if (!in.next(w) || w.size() != 1 || w[0] != "end") return bad("expected 'end' after the frames");
    if (in.next(w)) return bad("text after 'end'");
    return r;
}
