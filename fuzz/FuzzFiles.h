// Scratch files for the fuzz targets: intake that reads files (the progress database, songs,
// maps) is fed the fuzzer's bytes through a real file in a directory of the process's own.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fuzz {

/// This process's scratch directory (in memory when /dev/shm exists), removed at exit.
inline const std::string& scratchDir() {
    struct Scratch {
        Scratch() {
            std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
            std::string pattern = base + "/tapline-fuzz-XXXXXX";
            std::vector<char> buf(pattern.begin(), pattern.end());
            buf.push_back('\0');
            if (!mkdtemp(buf.data())) std::abort();
            path = buf.data();
        }
        ~Scratch() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
        std::string path;
    };
    static const Scratch scratch;
    return scratch.path;
}

/// Empties the scratch directory, so that each input starts from nothing.
inline void clearScratch() {
    for (auto& entry : std::filesystem::directory_iterator(scratchDir())) std::filesystem::remove_all(entry.path());
}

/// Writes bytes to `relative` under the scratch directory (creating folders); returns the path.
inline std::string writeScratch(const std::string& relative, const uint8_t* data, size_t size) {
    std::filesystem::path file = std::filesystem::path(scratchDir()) / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file.string();
}

}  // namespace fuzz
