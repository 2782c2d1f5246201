// An audio clip resource: a short sound decoded whole, or a song that is streamed (decoded or
// synthesised a little ahead of playback) so that starting it never stalls a frame and its
// memory does not grow with its length.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Produces interleaved stereo float samples at 44100 Hz from the start of a clip.
class SampleStream {
public:
    virtual ~SampleStream() = default;
    /// Fills up to `frames` frames; returns how many were written (0 at the end).
    virtual size_t read(float* interleavedStereo, size_t frames) = 0;
};

class AudioClip {
public:
    virtual ~AudioClip() = default;
    /// The resource path it was loaded by ("Songs/1/3").
    const std::string& path() const { return path_; }
    /// Length in seconds (0 when unknown).
    double length() const { return length_; }
    /// A fresh stream from the start.
    virtual std::unique_ptr<SampleStream> open() const = 0;

protected:
    std::string path_;
    double length_ = 0;
};

}  // namespace engine
