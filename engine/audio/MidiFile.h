// Reads what the engine needs to know of a Standard MIDI File without playing it.
#pragma once

#include <optional>
#include <string>

namespace engine {

/// Length in seconds of a Standard MIDI File (its last event, through its tempo changes);
/// nothing when the file is not one.
std::optional<double> midiFileLength(const std::string& file);

}  // namespace engine
