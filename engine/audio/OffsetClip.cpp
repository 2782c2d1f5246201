// Offset clips: a stream that skips or leads in before handing over to the clip's own stream.
#include "engine/audio/OffsetClip.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

class OffsetStream : public SampleStream {
public:
    OffsetStream(std::unique_ptr<SampleStream> inner, double start) : inner_(std::move(inner)), start_(start) {}

    int rate() const override { return inner_->rate(); }
    bool ready() const override { return inner_->ready(); }
    void close() override { inner_->close(); }

    size_t read(float* out, size_t frames) override {
        // The rate is known only once the stream is ready, so the frame counts are taken at the
        // first read.
        if (!measured_) {
            measured_ = true;
            auto offset = static_cast<size_t>(std::llround(std::abs(start_) * rate()));
            (start_ > 0 ? skip_ : lead_) = offset;
        }
        if (lead_ > 0) {
            size_t n = std::min(frames, lead_);
            std::fill(out, out + 2 * n, 0.0f);
            lead_ -= n;
            return n;
        }
        while (skip_ > 0) {
            // NOTE: decoded and dropped rather than sought: a synthesised song has no seek, and
            // offsets are a fraction of a second.
            size_t n = inner_->read(out, std::min(frames, skip_));
            if (n == 0) return 0;
            skip_ -= n;
        }
        return inner_->read(out, frames);
    }

private:
    std::unique_ptr<SampleStream> inner_;
    double start_;
    bool measured_ = false;
    size_t skip_ = 0;
    size_t lead_ = 0;
};

}  // namespace

OffsetClip::OffsetClip(std::shared_ptr<const AudioClip> inner, double start) : inner_(std::move(inner)), start_(start) {
    path_ = inner_->path();
    length_ = inner_->length() > 0 ? std::max(0.0, inner_->length() - start) : 0;
}

std::unique_ptr<SampleStream> OffsetClip::open() const {
    return std::make_unique<OffsetStream>(inner_->open(), start_);
}

}  // namespace engine
