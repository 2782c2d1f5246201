// The beats of a song that comes without a beats file, found on a worker thread by the analysis
// the autotrack command builds levels with (engine::SongAnalysis), so that authoring mode can
// snap to them. The share analysed so far can be shown meanwhile.
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class SongBeatAnalysis {
public:
    /// Starts analysing the sound file at once.
    explicit SongBeatAnalysis(std::string file);
    /// Stops the analysis where it is.
    ~SongBeatAnalysis() { stop(); }
    /// Waits for the analysis to end.
    void wait();
    /// Ends the analysis at its next step and waits for that: it finishes with no beats, the
    /// share analysed where it stopped.
    void stop();
    SongBeatAnalysis(const SongBeatAnalysis&) = delete;
    SongBeatAnalysis& operator=(const SongBeatAnalysis&) = delete;

    /// 0 to 1.
    double share() const { return share_.load(std::memory_order_relaxed); }
    bool finished() const { return finished_.load(std::memory_order_acquire); }
    /// Once finished: the beats (seconds from the song's start, increasing, two or more), or
    /// nothing, with error() saying why (the file will not decode, is silent, has no beat).
    const std::optional<std::vector<double>>& beats() const { return beats_; }
    const std::string& error() const { return error_; }

private:
    void run();

    std::string file_;
    std::atomic<double> share_{0};
    std::atomic<bool> finished_{false};
    std::atomic<bool> stopping_{false};
    std::optional<std::vector<double>> beats_;
    std::string error_;
    std::thread worker_;   // last: started once everything above exists
};
