// Reading JSON text into events: one pass over the bytes, containers kept on a stack of their own.
#include "engine/format/JsonEventParser.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace engine {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Expects a code point up to U+10FFFF that is no surrogate; escape() rules the others out before
// calling. Each byte after the first carries six bits under a 10 prefix: U+20AC becomes E2 (0xe0 |
// 2), 82 (0x80 | 2) and AC (0x80 | 0x2c).
void appendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xc0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xe0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3f));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    }
}

// The length of the well-formed UTF-8 sequence of two to four bytes at p, or 0 (overlong
// forms, surrogates and code points past U+10FFFF are not well formed).
int utf8Sequence(const char* p, const char* end) {
    auto byte = [&](int i) { return static_cast<unsigned char>(p[i]); };
    unsigned char lead = byte(0);
    int length = 0;
    unsigned char low = 0x80, high = 0xbf;   // the range of the second byte
    if (lead >= 0xc2 && lead <= 0xdf) length = 2;
    else if (lead >= 0xe0 && lead <= 0xef) length = 3, low = lead == 0xe0 ? 0xa0 : 0x80, high = lead == 0xed ? 0x9f : 0xbf;
    else if (lead >= 0xf0 && lead <= 0xf4) length = 4, low = lead == 0xf0 ? 0x90 : 0x80, high = lead == 0xf4 ? 0x8f : 0xbf;
    else return 0;
    // The length is compared first, so a sequence cut off by the end of the text is refused
    // without reading beyond it.
    if (end - p < length || byte(1) < low || byte(1) > high) return 0;
    for (int i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
    return length;
}

// Holds the state of a single parse. Its methods share the cursor p_: each one that succeeds
// leaves it just past what it read, and after a false it may stand anywhere, so a failure has to
// end the parse.
class Reader {
public:
    Reader(std::string_view text, JsonEventParser::Events& events)
        : p_(text.data()), end_(text.data() + text.size()), events_(events) {}

    bool document() {
        if (end_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;
        // True where a value must come next: at the start, after an opening bracket and after a
        // comma. Since a closing bracket is not accepted in that state, "[1,]" fails when scalar()
        // meets the ']'.
        bool valueNext = true;
        for (;;) {
            skipSpace();
            if (valueNext) {
                if (p_ == end_) return false;
                if (*p_ == '{' || *p_ == '[') {
                    bool object = *p_++ == '{';
                    object ? events_.startObject() : events_.startArray();
                    skipSpace();
                    // An empty container is closed here and never pushed; it then counts as a
                    // finished value, like a scalar.
                    if (p_ < end_ && *p_ == (object ? '}' : ']')) {
                        ++p_;
                        object ? events_.endObject() : events_.endArray();
                    } else {
                        open_.push_back(object);
                        // An object's first name and colon are read before looping back, so the
                        // loop always finds p_ at a value, whichever container it is in.
                        if (object && !member()) return false;
                        continue;
                    }
                } else if (!scalar()) {
                    return false;
                }
                valueNext = false;
                skipSpace();
            }
            // A value has just ended. NOTE: nlohmann's reader takes a NUL byte for the end of
            // the text, and so does this one: what follows the document's NUL is never read.
            if (open_.empty()) return p_ == end_ || *p_ == '\0';
            // The text ended with a container still open.
            if (p_ == end_) return false;
            bool object = open_.back();
            char c = *p_++;
            if (c == ',') {
                // A comma in an object must be followed by another name, which refuses {"a":1,}.
                if (object && !member()) return false;
                valueNext = true;
            } else if (c == (object ? '}' : ']')) {
                open_.pop_back();
                object ? events_.endObject() : events_.endArray();
            } else {
                return false;
            }
        }
    }

private:
    void skipSpace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    // A member's name and its colon.
    bool member() {
        skipSpace();
        if (p_ == end_ || *p_ != '"' || !string()) return false;
        // The key is sent before its colon is checked, so a handler may hear a key that no value
        // follows.
        events_.key(text_);
        skipSpace();
        if (p_ == end_ || *p_ != ':') return false;
        ++p_;
        return true;
    }

    bool literal(std::string_view word) {
        // What comes after the word is not looked at here: in "truex" the event is sent, and
        // document() then refuses the x.
        if (static_cast<size_t>(end_ - p_) < word.size() || std::memcmp(p_, word.data(), word.size()) != 0) return false;
        p_ += word.size();
        return true;
    }

    // Needs p_ before end_, which document() has checked. Anything that opens no string or literal
    // goes to number(), which refuses what is not a number.
    bool scalar() {
        switch (*p_) {
            case '"':
                if (!string()) return false;
                // The handler may move text_ away; string() clears it before each use, so its
                // state afterwards does not matter.
                events_.string(text_);
                return true;
            case 't':
                if (!literal("true")) return false;
                events_.boolean(true);
                return true;
            case 'f':
                if (!literal("false")) return false;
                events_.boolean(false);
                return true;
            case 'n':
                if (!literal("null")) return false;
                events_.null();
                return true;
            default:
                return number();
        }
    }

    bool digits() {
        if (p_ == end_ || !isDigit(*p_)) return false;
        while (p_ < end_ && isDigit(*p_)) ++p_;
        return true;
    }

    // Walks the grammar first, because from_chars alone would accept forms JSON forbids, such as
    // "1." or ".5". Only then is the span from start to p_ converted.
    bool number() {
        const char* start = p_;
        if (*p_ == '-') ++p_;
        // A leading zero stands alone: "012" is read as 0, and document() then refuses the 1 that
        // follows.
        if (p_ < end_ && *p_ == '0') ++p_;
        else if (!digits()) return false;
        bool whole = true;
        if (p_ < end_ && *p_ == '.') {
            whole = false;
            ++p_;
            if (!digits()) return false;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (!digits()) return false;
        }
        // "-0" goes this way and is sent as the integer 0. A value out of range, such as
        // -9223372036854775809, falls through to the double below.
        if (whole && *start == '-') {
            int64_t v = 0;
            if (std::from_chars(start, p_, v).ec == std::errc()) {
                events_.integer(v);
                return true;
            }
        } else if (whole) {
            uint64_t v = 0;
            if (std::from_chars(start, p_, v).ec == std::errc()) {
                events_.unsignedInteger(v);
                return true;
            }
        }
        // A fraction, an exponent or a whole number past 64 bits.
        double v = 0;
        // On a range error from_chars leaves v untouched, so strtod decides, on a copy because it
        // needs a terminating NUL. 1e400 becomes infinite and is refused below; 1e-400 becomes
        // zero or close to it and passes.
        if (std::from_chars(start, p_, v).ec == std::errc::result_out_of_range)
            v = std::strtod(std::string(start, p_).c_str(), nullptr);   // ±HUGE_VAL, or what underflows to
        if (!std::isfinite(v)) return false;
        events_.number(v);
        return true;
    }

    // The string at p_ (its opening quote) into text_.
    bool string() {
        text_.clear();
        ++p_;
        for (;;) {
            const char* run = p_;
            // Plain ASCII is gathered as a run and appended in one go; the loop stops at whatever
            // needs a closer look: a quote, a backslash, a control character or a byte of 0x80 and
            // up.
            while (p_ < end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20 &&
                   static_cast<unsigned char>(*p_) < 0x80)
                ++p_;
            text_.append(run, p_);
            if (p_ == end_) return false;
            auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return true;
            }
            // Control characters, a raw newline or NUL included, may appear in a string only as
            // escapes.
            if (c < 0x20) return false;
            if (c == '\\') {
                if (!escape()) return false;
                continue;
            }
            int length = utf8Sequence(p_, end_);
            if (length == 0) return false;
            text_.append(p_, static_cast<size_t>(length));
            p_ += length;
        }
    }

    // Starts with p_ on the backslash and leaves it after the whole escape, both halves of a
    // surrogate pair included.
    bool escape() {
        if (++p_ == end_) return false;
        char c = *p_++;
        switch (c) {
            case '"': case '\\': case '/': text_ += c; return true;
            case 'b': text_ += '\b'; return true;
            case 'f': text_ += '\f'; return true;
            case 'n': text_ += '\n'; return true;
            case 'r': text_ += '\r'; return true;
            case 't': text_ += '\t'; return true;
            case 'u': break;
            default: return false;
        }
        int32_t code = codeUnit();
        // Refuses bad hex digits (-1) and a low surrogate with no high one before it.
        if (code < 0 || (code >= 0xdc00 && code <= 0xdfff)) return false;
        if (code >= 0xd800 && code <= 0xdbff) {
            // A high surrogate must be followed by its low one.
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
            p_ += 2;
            int32_t low = codeUnit();
            // A failed codeUnit() gives -1, which this range check refuses as well.
            if (low < 0xdc00 || low > 0xdfff) return false;
            code = 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
        }
        appendUtf8(text_, static_cast<uint32_t>(code));
        return true;
    }

    // Four hex digits, or -1.
    int32_t codeUnit() {
        if (end_ - p_ < 4) return -1;
        int32_t code = 0;
        for (int i = 0; i < 4; ++i) {
            int d = hexDigit(*p_++);
            if (d < 0) return -1;
            code = code * 16 + d;
        }
        return code;
    }

    // Both point into the caller's text, which is not copied and has to outlive the Reader.
    const char* p_;
    const char* end_;
    JsonEventParser::Events& events_;
    std::vector<bool> open_;   // the open containers, innermost last: true for an object
    std::string text_;         // the string being read
};

}  // namespace

bool JsonEventParser::parse(std::string_view text, Events& events) { return Reader(text, events).document(); }

}  // namespace engine
