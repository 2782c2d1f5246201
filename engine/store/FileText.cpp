// A whole file's bytes as text.
#include "engine/store/FileText.h"

#include <fstream>
#include <sstream>

namespace engine {

std::optional<std::string> readFileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace engine
