// An audio clip resource: a sound read from a file a little ahead of playback, or a song
// synthesised from MIDI, so that starting it never stalls a frame and its memory does not grow
// with its length. Clips are loaded by path through Resources::loadClip (see ClipLoader.h).
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

/// Produces interleaved stereo float samples at rate() frames a second from the start of a
/// clip. A stream is read by one thread at a time (the device's streaming thread).
class SampleStream {
public:
    virtual ~SampleStream() = default;
    /// Frames a second.
    virtual int rate() const = 0;
    /// False while the stream is still getting ready (a synthesiser loading its instruments):
    /// nothing is read from it until then.
    virtual bool ready() const { return true; }
    /// Fills up to `frames` frames; returns how many were written (0 at the end).
    virtual size_t read(float* interleavedStereo, size_t frames) = 0;
    /// Called on the main thread when its voice is stopped, possibly while a read runs on the
    /// streaming thread: it must not wait for that read. read() returns 0 from then on.
    virtual void close() {}
};

class AudioClip {
public:
    virtual ~AudioClip() = default;
    /// The resource path it was loaded by ("Songs/1/3").
    const std::string& path() const { return path_; }
    /// Length in seconds (0 when unknown).
    double length() const { return length_; }
    /// A fresh stream from the start. Cheap: files are opened by the stream's first read.
    virtual std::unique_ptr<SampleStream> open() const = 0;

protected:
    std::string path_;
    double length_ = 0;
};

}  // namespace engine
