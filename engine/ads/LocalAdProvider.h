// The local advertising provider: an AdService that needs no network. A load succeeds after a
// delay, or fails, as configured; a shown advert is a full-screen panel in the game's own scene
// (AdvertPanel) showing one of the game's house adverts. An interstitial's close button appears
// after a short countdown; the rewarded video's progress bar grants the reward when it runs out,
// and the video may be closed early without it.
//
// Delivery of the handlers:
//   AtFrameBoundary  on the main thread, in frameBoundary() at the start of a frame; a delay of N
//                    frames reports at the Nth boundary after the load (at least the next one).
//                    Headless runs are reproducible so.
//   OwnThread        on the provider's own thread, as real services do; N frames last N / 60 s.
// Handlers run without the provider's lock held, one at a time, in the order the events happened;
// they may call any operation but show(). show() and the panel run on the main thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/AdService.h"
#include "engine/ads/HouseAdvert.h"
#include "engine/ads/LocalAdvert.h"

namespace engine {

class Engine;
class AdvertPanel;

class LocalAdProvider final : public AdService {
public:
    enum class Fill { Fill, Fail };
    enum class Delivery { AtFrameBoundary, OwnThread };
    struct Settings {
        Fill fill = Fill::Fill;
        int delayFrames = 30;             ///< how long a load takes
        Delivery delivery = Delivery::AtFrameBoundary;
        float closeAfterSeconds = 3;      ///< the interstitial's countdown to its close button
        float videoSeconds = 10;          ///< the rewarded video's length
    };
    /// One load as it was asked for.
    struct Load {
        AdKind kind;
        std::string unitId;
        AdRequest request;
    };

    LocalAdProvider(Engine& engine, Settings settings);
    ~LocalAdProvider() override;   ///< stops its thread; undelivered events are dropped

    void setPauseWhileAdvert(bool on) override;
    void initialise(const std::string& appId) override;
    RewardedVideoAd& rewardedVideo() override { return *rewarded_; }
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) override;
    void frameBoundary() override;

    // --- what it is doing, for the runner and tests ---------------------------------------------
    const Settings& settings() const { return settings_; }
    std::string appId() const;
    bool pausesWhileAdvert() const;
    /// Loads asked for so far, oldest first, and their count by kind.
    std::vector<Load> loads() const;
    int requests(AdKind kind) const;
    /// Whether a live interstitial, or the rewarded video, is loaded.
    bool interstitialLoaded() const;
    bool rewardedLoaded() const;
    /// The kind of advert on screen (main thread).
    std::optional<AdKind> showing() const;
    /// The panel on screen, or nullptr (main thread).
    AdvertPanel* panel() const { return panel_; }

private:
    friend class LocalAdvert;
    friend class AdvertPanel;
    struct Pending {
        std::shared_ptr<LocalAdvert> advert;
        AdEvent event;
        AdEventArgs args;
        uint64_t loadSerial;   // for a load's outcome: the load it reports
        uint64_t dueBoundary;
        std::chrono::steady_clock::time_point dueTime;
    };

    // LocalAdvert's operations.
    void addHandler(LocalAdvert& advert, AdEvent event, AdHandler handler);
    bool isLoaded(const LocalAdvert& advert) const;
    void show(LocalAdvert& advert);
    void load(LocalAdvert& advert, const AdRequest& request, const std::string* unitId);
    void destroy(LocalAdvert& advert);
    // The panel's reports (main thread).
    void advertRewarded();
    void advertClosed();
    void panelGone(AdvertPanel* panel);

    /// Under the lock.
    void queue(LocalAdvert& advert, AdEvent event, AdEventArgs args, int delayFrames);
    /// Takes the events due (under the lock) and delivers them one by one (without it).
    void deliverDue(uint64_t boundary, std::chrono::steady_clock::time_point now);
    void deliver(Pending& p);
    void run();   // the provider's thread

    Engine* engine_;
    Settings settings_;
    std::shared_ptr<LocalAdvert> rewarded_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::string appId_;
    bool pauseWhileAdvert_ = false;
    std::vector<std::weak_ptr<LocalAdvert>> interstitials_;
    std::vector<Load> loads_;
    std::deque<Pending> pending_;
    uint64_t boundary_ = 0;
    bool stopping_ = false;

    // Main thread only.
    std::shared_ptr<LocalAdvert> showing_;
    AdvertPanel* panel_ = nullptr;
    std::vector<HouseAdvert> houses_;
    size_t shown_ = 0;

    std::thread thread_;   // last: started once everything above exists
};

}  // namespace engine
