// Writing a file so that a crash or kill at any moment leaves either the old file or the new one
// whole: the text goes to a temporary file in the same directory, is flushed and synced to disk,
// and is then renamed over the target. Optionally the file it replaces is kept beside it as
// "<path>.bak". The temporary files of earlier writes of the same file that were killed before
// their rename are removed.
#pragma once

#include <string>

namespace engine {

/// Creates the directory if needed. On failure returns false with a message naming the path,
/// and leaves the target (and its backup) as they were.
bool writeFileAtomic(const std::string& path, const std::string& text, bool keepBackup, std::string& error);

/// Syncs the directory itself, so that a rename or removal in it survives a power cut. Quietly
/// does nothing where the directory cannot be opened.
void syncDirectory(const std::string& dir);

}  // namespace engine
