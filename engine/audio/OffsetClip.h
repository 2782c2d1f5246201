// A clip heard from a chosen start: `start` seconds into another clip, or, for a negative start,
// that clip after a lead-in of silence that long. Songs use it to line up what the player hears
// with the run when the output reaches the ears late (or early).
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

class OffsetClip : public AudioClip {
public:
    /// `inner` must not be null. The path is inner's; the length what remains to be heard (0 when
    /// nothing remains or inner's length is unknown).
    OffsetClip(std::shared_ptr<const AudioClip> inner, double start);

    /// Inner's stream, with its first frames skipped (start > 0) or silence put before it
    /// (start < 0), at the stream's own rate.
    std::unique_ptr<SampleStream> open() const override;

private:
    std::shared_ptr<const AudioClip> inner_;
    double start_;
};

}  // namespace engine
