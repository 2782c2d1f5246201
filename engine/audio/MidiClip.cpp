// MIDI clips: each stream takes a synthesiser from the pool, plays the file through FluidSynth's
// player and gives the synthesiser back when it is destroyed.
#include "engine/audio/MidiClip.h"

#include <fluidsynth.h>

#include <chrono>
#include <filesystem>
#include <mutex>

#include "engine/audio/MidiFile.h"
#include "engine/audio/SynthPool.h"

namespace engine {

namespace {

class MidiStream : public SampleStream {
public:
    explicit MidiStream(std::string file) : file_(std::move(file)), pending_(SynthPool::shared().take()) {}
    ~MidiStream() override {
        close();
        if (pending_.valid()) SynthPool::shared().give(pending_.get());
    }

    // NOTE: a replay opens the next stream right after stopping this one, before the streaming
    // thread lets go of it: the synthesiser goes back to the pool here, so the next song finds
    // it ready instead of loading another.
    void close() override {
        std::lock_guard lock(mutex_);
        closed_ = true;
        if (player_) {
            fluid_player_stop(player_);
            delete_fluid_player(player_);
            player_ = nullptr;
        }
        SynthPool::shared().give(std::move(synth_));
    }

    int rate() const override { return 44100; }
    bool ready() const override {
        return !pending_.valid() || pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

    size_t read(float* out, size_t frames) override {
        std::lock_guard lock(mutex_);
        if (closed_) return 0;
        if (pending_.valid()) {
            synth_ = pending_.get();
            if (synth_) {
                auto* synth = static_cast<fluid_synth_t*>(SynthPool::synthHandle(*synth_));
                player_ = new_fluid_player(synth);
                if (player_ && fluid_player_add(player_, file_.c_str()) == FLUID_OK) fluid_player_play(player_);
            }
        }
        if (!player_ || fluid_player_get_status(player_) != FLUID_PLAYER_PLAYING) return 0;
        auto* synth = static_cast<fluid_synth_t*>(SynthPool::synthHandle(*synth_));
        fluid_synth_write_float(synth, static_cast<int>(frames), out, 0, 2, out, 1, 2);
        return frames;
    }

private:
    std::string file_;
    std::future<SynthPool::SynthPtr> pending_;
    SynthPool::SynthPtr synth_;
    fluid_player_t* player_ = nullptr;
    std::mutex mutex_;
    bool closed_ = false;
};

}  // namespace

std::shared_ptr<MidiClip> MidiClip::load(const std::string& resourcePath, const std::string& file,
                                         bool prepareSynth, std::string& error) {
    auto length = midiFileLength(file);
    if (!length) {
        error = "not a MIDI file";
        return nullptr;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(SynthPool::soundFontPath(), ec)) {
        error = "no General MIDI SoundFont at " + SynthPool::soundFontPath();
        return nullptr;
    }
    if (prepareSynth) SynthPool::shared().warm();
    auto clip = std::shared_ptr<MidiClip>(new MidiClip());
    clip->path_ = resourcePath;
    clip->file_ = file;
    clip->length_ = *length;
    return clip;
}

std::unique_ptr<SampleStream> MidiClip::open() const { return std::make_unique<MidiStream>(file_); }

}  // namespace engine
