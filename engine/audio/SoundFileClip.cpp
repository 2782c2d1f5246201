// libsndfile clips: the file is checked when the clip loads and read again, block by block, by
// each stream (on the device's streaming thread), so a song's memory is one block.
#include "engine/audio/SoundFileClip.h"

#include <sndfile.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {

struct FileCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};
using FileHandle = std::unique_ptr<SNDFILE, FileCloser>;

class SoundFileStream : public SampleStream {
public:
    SoundFileStream(std::string file, int rate) : file_(std::move(file)), rate_(rate) {}
    int rate() const override { return rate_; }

    size_t read(float* out, size_t frames) override {
        if (!opened_) {
            opened_ = true;
            handle_.reset(sf_open(file_.c_str(), SFM_READ, &info_));
        }
        if (!handle_ || info_.channels < 1) return 0;
        block_.resize(frames * static_cast<size_t>(info_.channels));
        sf_count_t got = sf_readf_float(handle_.get(), block_.data(), static_cast<sf_count_t>(frames));
        size_t n = got > 0 ? static_cast<size_t>(got) : 0;
        size_t ch = static_cast<size_t>(info_.channels);
        // Mono goes to both sides; beyond two channels only the front pair is kept.
        for (size_t i = 0; i < n; ++i) {
            out[2 * i] = block_[i * ch];
            out[2 * i + 1] = block_[i * ch + (ch > 1 ? 1 : 0)];
        }
        return n;
    }

private:
    std::string file_;
    int rate_;
    bool opened_ = false;
    SF_INFO info_{};
    FileHandle handle_;
    std::vector<float> block_;
};

}  // namespace

std::shared_ptr<SoundFileClip> SoundFileClip::load(const std::string& resourcePath, const std::string& file,
                                                   std::string& error) {
    SF_INFO info{};
    FileHandle handle(sf_open(file.c_str(), SFM_READ, &info));
    if (!handle) {
        error = sf_strerror(nullptr);
        return nullptr;
    }
    if (info.channels < 1 || info.samplerate < 1) {
        error = "no audio channels";
        return nullptr;
    }
    // A readable header over a body that does not decode is caught here, not mid-song.
    std::vector<float> probe(256 * static_cast<size_t>(info.channels));
    if (info.frames != 0 && sf_readf_float(handle.get(), probe.data(), 256) <= 0) {
        error = "no samples decode";
        return nullptr;
    }
    auto clip = std::shared_ptr<SoundFileClip>(new SoundFileClip());
    clip->path_ = resourcePath;
    clip->file_ = file;
    clip->rate_ = info.samplerate;
    clip->length_ = info.frames > 0 ? static_cast<double>(info.frames) / info.samplerate : 0;
    return clip;
}

std::unique_ptr<SampleStream> SoundFileClip::open() const { return std::make_unique<SoundFileStream>(file_, rate_); }

}  // namespace engine
