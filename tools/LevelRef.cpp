// Reading GROUP:NUMBER.
#include "tools/LevelRef.h"

#include <charconv>

// Splits the text at its first colon and accepts it only when both halves are whole numbers in
// range, so "2:7" gives group 2, number 7.
std::optional<LevelRef> LevelRef::parse(const std::string& text) {
    size_t colon = text.find(':');
    if (colon == std::string::npos) return std::nullopt;
    auto read = [](const std::string& s, int& out) {
        // from_chars stops at the first character that is no digit, so ptr must reach the end:
        // this turns down "1:7x" and "1:2:3".
        auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return !s.empty() && ec == std::errc() && ptr == s.data() + s.size();
    };
    LevelRef r;
    if (!read(text.substr(0, colon), r.group) || !read(text.substr(colon + 1), r.number)) return std::nullopt;
    if (r.group < 1 || r.group > 5 || r.number < 0) return std::nullopt;
    return r;
}
