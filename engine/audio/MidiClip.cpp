// MIDI clips: each stream claims a synthesiser from the pool, plays the file through FluidSynth's
// player and gives the synthesiser back when it is destroyed.
#include "engine/audio/MidiClip.h"

#include <fluidsynth.h>

#include <atomic>
#include <chrono>
#include <filesystem>

#include "engine/audio/MidiFile.h"
#include "engine/audio/SynthPool.h"

namespace engine {

namespace {

class MidiStream : public SampleStream {
public:
    explicit MidiStream(std::string file) : file_(std::move(file)), claim_(SynthPool::shared().take()) {}

    // Normally on the streaming thread: the device drops a voice there once its handle is gone.
    ~MidiStream() override {
        close();
        if (player_) delete_fluid_player(player_);
        if (!owesSynth_) return;
        // Ready by now: release() counts a synthesiser only once the claim has been met.
        if (!synth_ && claim_.synth.valid()) synth_ = claim_.synth.get();
        SynthPool::shared().giveBack(std::move(synth_));
    }

    // NOTE: a replay opens the next stream right after stopping this one, while this one may be
    // rendering a block on the streaming thread. Stopping only marks it, without waiting: the
    // synthesiser goes back to the pool when the streaming thread drops this stream, and the
    // next song's claim waits for it instead of loading another.
    void close() override {
        if (closed_.exchange(true)) return;
        owesSynth_ = SynthPool::shared().release(claim_.id);
    }

    int rate() const override { return 44100; }
    bool ready() const override {
        return !claim_.synth.valid() || claim_.synth.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

    size_t read(float* out, size_t frames) override {
        if (closed_) return 0;
        if (claim_.synth.valid()) {
            synth_ = claim_.synth.get();
            if (synth_) {
                player_ = new_fluid_player(synth());
                if (player_ && fluid_player_add(player_, file_.c_str()) == FLUID_OK) fluid_player_play(player_);
            }
        }
        if (!player_ || fluid_player_get_status(player_) != FLUID_PLAYER_PLAYING) return 0;
        fluid_synth_write_float(synth(), static_cast<int>(frames), out, 0, 2, out, 1, 2);
        return frames;
    }

private:
    fluid_synth_t* synth() const { return static_cast<fluid_synth_t*>(SynthPool::synthHandle(*synth_)); }

    std::string file_;
    SynthPool::Claim claim_;
    SynthPool::SynthPtr synth_;
    fluid_player_t* player_ = nullptr;
    std::atomic<bool> closed_{false};
    bool owesSynth_ = false;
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
