// Asking OpenAL Soft for a short output buffer. Its default (3 periods of 1024 frames) puts
// some 47 ms between the mixer and the speaker; 3 periods of 256 frames put some 12 ms. OpenAL
// Soft 1.19 takes the buffer from its configuration only, read at its first call in the
// process, so this names a configuration file of our own through ALSOFT_CONF (read after the
// system's and the user's). The player's own choice wins: nothing is asked when ALSOFT_CONF
// is already set or the system's or the user's configuration sets period_size or periods. A
// device that cannot take the size gets the nearest it can (the backends ask for it "near").
#pragma once

#include <string>

namespace engine {

class ShortOutputBuffer {
public:
    static constexpr int kPeriodFrames = 256;
    static constexpr int kPeriods = 3;

    /// Before OpenAL Soft's first call. Does nothing where the player configured it.
    ShortOutputBuffer();
    /// Removes the file once the device is open (OpenAL Soft has read it by then).
    ~ShortOutputBuffer();
    ShortOutputBuffer(const ShortOutputBuffer&) = delete;
    ShortOutputBuffer& operator=(const ShortOutputBuffer&) = delete;

    /// Whether a configuration file in `text` sets the buffer ("period_size =" or "periods =",
    /// not commented out, in any section).
    static bool setsBuffer(const std::string& text);

private:
    std::string file_;
};

}  // namespace engine
