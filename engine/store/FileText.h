// A whole file's bytes as text.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// The file's bytes; nothing when it cannot be opened.
std::optional<std::string> readFileText(const std::filesystem::path& file);

}  // namespace engine
