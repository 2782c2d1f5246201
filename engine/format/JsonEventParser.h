// A strict JSON reader that reports what it reads as events (a value, the start or end of an
// object or array, a member's name) instead of building a document: what reading a long map
// needs, at a fraction of the cost of a general JSON library's reader. It reads what nlohmann's
// reader reads and refuses what it refuses: RFC 8259 with UTF-8 checked, \u escapes with their
// surrogate pairs, a leading byte-order mark skipped, nothing but space after the document (a
// NUL byte ends the text) and numbers whose value overflows a double refused. It sorts numbers
// as nlohmann does: a whole number without a sign is unsigned, one with a minus sign signed, and
// one too large for 64 bits or with a fraction or exponent a double. Nesting depth costs
// memory, never stack.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class JsonEventParser {
public:
    /// What hears the events. Strings are handed over to be moved from.
    class Events {
    public:
        virtual ~Events() = default;
        virtual void null() = 0;
        virtual void boolean(bool v) = 0;
        virtual void integer(int64_t v) = 0;
        virtual void unsignedInteger(uint64_t v) = 0;
        virtual void number(double v) = 0;
        virtual void string(std::string& v) = 0;
        virtual void key(std::string& k) = 0;
        virtual void startObject() = 0;
        virtual void endObject() = 0;
        virtual void startArray() = 0;
        virtual void endArray() = 0;
    };

    /// Reads the whole text; false at the first syntax error (events up to it have been sent).
    static bool parse(std::string_view text, Events& events);
};

}  // namespace engine
