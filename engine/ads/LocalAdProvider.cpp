// The local provider's loads, shows and deliveries.
#include "engine/ads/LocalAdProvider.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ads/AdvertPanel.h"

namespace engine {

namespace {

// The frame rate a delay in frames is measured at on the provider's own thread.
constexpr double kFramesPerSecond = 60;

}  // namespace

LocalAdProvider::LocalAdProvider(Engine& engine, Settings settings)
    : engine_(&engine),
      settings_(settings),
      rewarded_(std::make_shared<LocalAdvert>(*this, AdKind::Rewarded, "")) {
    // With AtFrameBoundary no thread is started and frameBoundary() makes the deliveries.
    if (settings_.delivery == Delivery::OwnThread) thread_ = std::thread([this] { run(); });
}

// The flag is set under the lock so that run() cannot test it and then miss the wake-up. The lock
// is released before the join, because run() needs it to leave its loop; the join also waits for a
// handler still running on that thread.
LocalAdProvider::~LocalAdProvider() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void LocalAdProvider::setPauseWhileAdvert(bool on) {
    std::lock_guard lock(mutex_);
    pauseWhileAdvert_ = on;
}

void LocalAdProvider::initialise(const std::string& appId) {
    std::lock_guard lock(mutex_);
    appId_ = appId;
}

// The list keeps only weak references, so it does not prolong an advert's life; queued events and
// the advert on screen do hold theirs. Entries of adverts already gone are cleared out at each
// creation.
std::shared_ptr<InterstitialAd> LocalAdProvider::createInterstitial(const std::string& unitId) {
    auto advert = std::make_shared<LocalAdvert>(*this, AdKind::Interstitial, unitId);
    std::lock_guard lock(mutex_);
    std::erase_if(interstitials_, [](const auto& w) { return w.expired(); });
    interstitials_.push_back(advert);
    return advert;
}

void LocalAdProvider::frameBoundary() {
    if (settings_.delivery != Delivery::AtFrameBoundary) return;
    uint64_t boundary;
    {
        std::lock_guard lock(mutex_);
        // Counted under the lock because queue() adds the delay to this number to set an event's
        // due boundary.
        boundary = ++boundary_;
    }
    deliverDue(boundary, {});
}

std::string LocalAdProvider::appId() const {
    std::lock_guard lock(mutex_);
    return appId_;
}

bool LocalAdProvider::pausesWhileAdvert() const {
    std::lock_guard lock(mutex_);
    return pauseWhileAdvert_;
}

std::vector<LocalAdProvider::Load> LocalAdProvider::loads() const {
    std::lock_guard lock(mutex_);
    return loads_;
}

int LocalAdProvider::requests(AdKind kind) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(loads_.begin(), loads_.end(), [kind](const Load& l) { return l.kind == kind; }));
}

bool LocalAdProvider::interstitialLoaded() const {
    std::lock_guard lock(mutex_);
    return std::any_of(interstitials_.begin(), interstitials_.end(), [](const auto& w) {
        auto a = w.lock();
        return a && a->state_ == LocalAdvert::State::Loaded;
    });
}

bool LocalAdProvider::rewardedLoaded() const { return isLoaded(*rewarded_); }

std::optional<AdKind> LocalAdProvider::showing() const {
    if (!showing_) return std::nullopt;
    return showing_->kind();
}

void LocalAdProvider::addHandler(LocalAdvert& advert, AdEvent event, AdHandler handler) {
    std::lock_guard lock(mutex_);
    advert.handlers_[static_cast<int>(event)].push_back(std::move(handler));
}

bool LocalAdProvider::isLoaded(const LocalAdvert& advert) const {
    std::lock_guard lock(mutex_);
    return advert.state_ == LocalAdvert::State::Loaded;
}

void LocalAdProvider::show(LocalAdvert& advert) {
    Scene* scene = engine_->scene();
    {
        std::lock_guard lock(mutex_);
        // Without a loaded advert, a free screen and a scene the call does nothing, and the advert
        // keeps its state.
        if (advert.state_ != LocalAdvert::State::Loaded || showing_ || !scene) return;
        advert.state_ = LocalAdvert::State::Showing;
    }
    if (houses_.empty()) houses_ = HouseAdvert::read(engine_->resources());
    showing_ = advert.shared_from_this();
    // The adverts take turns: with three in the list, successive shows use 0, 1, 2, then 0 again.
    // The count goes on across both kinds of advert.
    panel_ = AdvertPanel::open(*scene, *this, advert.kind(), houses_[shown_++ % houses_.size()]);
}

void LocalAdProvider::load(LocalAdvert& advert, const AdRequest& request, const std::string* unitId) {
    std::lock_guard lock(mutex_);
    if (advert.state_ == LocalAdvert::State::Destroyed) return;
    if (unitId) advert.unitId_ = *unitId;
    loads_.push_back({advert.kind(), advert.unitId_, request});
    // A load while the advert is on screen reports its outcome but leaves the one shown as it
    // is: it needs loading again after its close.
    if (advert.state_ != LocalAdvert::State::Showing) advert.state_ = LocalAdvert::State::Loading;
    // A new load makes the outcomes of earlier ones stale: after two quick first loads the serial
    // is 2, and deliver() drops the outcome queued with 1.
    ++advert.loadSerial_;
    if (settings_.fill == Fill::Fill)
        queue(advert, AdEvent::Loaded, {}, settings_.delayFrames);
    else
        queue(advert, AdEvent::FailedToLoad, {"No fill", "", 0}, settings_.delayFrames);
}

void LocalAdProvider::destroy(LocalAdvert& advert) {
    std::lock_guard lock(mutex_);
    // Destroyed is final: load(), queue() and deliver() all turn back on it. The last of these
    // matters for an event that deliverDue() has already taken out of pending_, which the erase
    // below cannot reach.
    advert.state_ = LocalAdvert::State::Destroyed;
    std::erase_if(pending_, [&advert](const Pending& p) { return p.advert.get() == &advert; });
}

void LocalAdProvider::advertRewarded() {
    if (!showing_) return;
    std::lock_guard lock(mutex_);
    // The reward enters the queue ahead of the Closed event that follows it, so its handlers run
    // first even when both fall due together.
    queue(*showing_, AdEvent::Rewarded, {"", "reward", 1}, 0);
}

void LocalAdProvider::advertClosed() {
    if (!showing_) return;
    {
        std::lock_guard lock(mutex_);
        // An advert destroyed while on screen must stay Destroyed, and queue() then drops its
        // Closed event.
        if (showing_->state_ == LocalAdvert::State::Showing) showing_->state_ = LocalAdvert::State::Empty;
        queue(*showing_, AdEvent::Closed, {}, 0);
    }
    // Cleared only after queue() has used the advert. With panel_ null, a later panelGone() from
    // the same panel does not report a second close.
    showing_.reset();
    panel_ = nullptr;
}

void LocalAdProvider::panelGone(AdvertPanel* panel) {
    // The scene went away under the panel: the advert has closed all the same.
    if (panel == panel_) advertClosed();
}

// Stores both deadlines, and deliverDue() uses the one for its delivery mode. Queued at boundary
// 7, a delay of 30 is due at boundary 37, or after half a second on the thread. A delay of 0 is
// due at boundary 8, so an event queued by a handler waits for the next frame.
void LocalAdProvider::queue(LocalAdvert& advert, AdEvent event, AdEventArgs args, int delayFrames) {
    if (advert.state_ == LocalAdvert::State::Destroyed) return;
    auto delay = std::chrono::duration<double>(std::max(delayFrames, 0) / kFramesPerSecond);
    pending_.push_back({advert.shared_from_this(), event, std::move(args), advert.loadSerial_,
                        boundary_ + static_cast<uint64_t>(std::max(delayFrames, 1)),
                        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(delay)});
    wake_.notify_all();
}

void LocalAdProvider::deliverDue(uint64_t boundary, std::chrono::steady_clock::time_point now) {
    bool byFrame = settings_.delivery == Delivery::AtFrameBoundary;
    std::vector<Pending> due;
    {
        std::lock_guard lock(mutex_);
        auto isDue = [&](const Pending& p) { return byFrame ? p.dueBoundary <= boundary : p.dueTime <= now; };
        // Due events are copied out in queue order and removed before a handler runs, so handlers
        // can queue or destroy without disturbing this loop.
        for (auto& p : pending_)
            if (isDue(p)) due.push_back(p);
        std::erase_if(pending_, isDue);
    }
    for (Pending& p : due) deliver(p);
}

void LocalAdProvider::deliver(Pending& p) {
    std::vector<AdHandler> handlers;
    {
        // An earlier handler may have destroyed the advert, or loaded it again, since.
        std::lock_guard lock(mutex_);
        LocalAdvert& a = *p.advert;
        if (a.state_ == LocalAdvert::State::Destroyed) return;
        bool outcome = p.event == AdEvent::Loaded || p.event == AdEvent::FailedToLoad;
        if (outcome) {
            if (p.loadSerial != a.loadSerial_) return;
            // The state moves only from Loading. The outcome of a load made during a show
            // therefore calls its handlers but leaves Showing as it is, or Empty if the advert has
            // closed since.
            if (a.state_ == LocalAdvert::State::Loading)
                a.state_ = p.event == AdEvent::Loaded ? LocalAdvert::State::Loaded : LocalAdvert::State::Empty;
        }
        // Handlers are copied so that they can run without the lock; one added by a running
        // handler first hears the next event of its kind.
        handlers = a.handlers_[static_cast<int>(p.event)];
    }
    for (auto& h : handlers) h(*p.advert, p.args);
}

void LocalAdProvider::run() {
    std::unique_lock lock(mutex_);
    // Each wake-up leads back to this test, so a spurious one, an earlier event or the stop flag
    // is handled by looking at everything afresh.
    while (!stopping_) {
        if (pending_.empty()) {
            wake_.wait(lock);
            continue;
        }
        auto next = std::min_element(pending_.begin(), pending_.end(),
                                     [](const Pending& a, const Pending& b) { return a.dueTime < b.dueTime; })->dueTime;
        if (std::chrono::steady_clock::now() < next) {
            wake_.wait_until(lock, next);
            continue;
        }
        // deliverDue() locks the same non-recursive mutex, and the handlers it runs may call back
        // into the provider.
        lock.unlock();
        deliverDue(0, std::chrono::steady_clock::now());
        lock.lock();
    }
}

}  // namespace engine
