// The worker of a song's beat analysis; see SongBeatAnalysis.h.
#include "game/maps/SongBeatAnalysis.h"

#include "engine/audio/SongAnalysis.h"

SongBeatAnalysis::SongBeatAnalysis(std::string file) : file_(std::move(file)), worker_([this] { run(); }) {}

void SongBeatAnalysis::wait() {
    // A thread can be joined once only, so the check lets the destructor's stop() follow an
    // earlier wait() or stop().
    if (worker_.joinable()) worker_.join();
}

void SongBeatAnalysis::stop() {
    stopping_.store(true, std::memory_order_relaxed);
    wait();
}

void SongBeatAnalysis::run() {
    auto song = engine::SongAnalysis::analyse(file_, error_, [this](double share) {
        share_.store(share, std::memory_order_relaxed);
        return !stopping_.load(std::memory_order_relaxed);
    });
    // Checked again after the analysis returns, so a stop that comes late still leaves no beats,
    // and share_ keeps its last value.
    if (stopping_.load(std::memory_order_relaxed)) {
        error_ = "the analysis of " + file_ + " was stopped";
        finished_.store(true, std::memory_order_release);
        return;
    }
    if (song) {
        auto grid = song->findBeats();
        if (grid && grid->beats.size() >= 2)
            beats_ = std::move(grid->beats);
        else
            error_ = "no steady beat found in " + file_;
    }
    share_.store(1, std::memory_order_relaxed);
    // Stored last: the release pairs with the acquire in finished(), so a thread that sees true
    // also sees beats_ and error_ complete.
    finished_.store(true, std::memory_order_release);
}
