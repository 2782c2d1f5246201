// UTF-8 as the game meets it in files it did not write: names in catalogues, file names of any
// encoding. Well-formed means as Unicode defines it: no overlong forms, no surrogates, nothing
// past U+10FFFF.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// The offset of the first byte that does not begin a well-formed sequence, or npos.
size_t firstBadUtf8(std::string_view text);

/// The text with every byte that does not begin a well-formed sequence read as U+FFFD.
std::string repairUtf8(std::string_view text);

/// The leading part of the text that holds at most `most` characters (a byte that is not
/// well-formed counts as one), never cutting a character in two.
std::string_view firstCharacters(std::string_view text, size_t most);

/// "line L, column C" (from 1; columns in bytes) of a byte offset into the text.
std::string lineAndColumn(std::string_view text, size_t offset);

}  // namespace engine
