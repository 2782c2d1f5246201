// The engine: services and the frame loop (the order is documented in Engine.h).
#include "engine/scene/Engine.h"

#include <cassert>
#include <filesystem>

#include "engine/store/OverlayCommit.h"
#include "engine/scene/Scene.h"
#include "engine/store/SettingsStore.h"
#include "engine/scene/Platform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ads/LocalAdProvider.h"
#include "engine/audio/ClipLoader.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/contacts/ContactWorld.h"
#include "engine/render/FontFile.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
Engine* gCurrent = nullptr;
}

std::vector<std::string> Engine::assetRoots(const EngineConfig& config, Log* log) {
    std::vector<std::string> roots;
    if (!config.dataDir.empty()) {
        std::string refused;
        if (auto overlay = readyOverlay(config.dataDir, refused)) roots.push_back(*overlay);
        else if (!refused.empty() && log) log->write("the overlay is not read: " + refused);
    }
    roots.push_back(config.assetRoot);
    return roots;
}

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      random_(config_.seed),
      resources_(log_),
      contacts_(std::make_unique<ContactWorld>()),
      ui_(std::make_unique<UiSystem>(*this)),
      audio_(std::make_unique<SilentAudioDevice>()),
      platform_(std::make_unique<HeadlessPlatform>(log_)),
      ads_(std::make_unique<LocalAdProvider>(*this, LocalAdProvider::Settings{})) {
    TypeRegistry::get().resetStatics();
    if (!config_.assetRoot.empty()) resources_.setRoots(assetRoots(config_, &log_));
    // The lambda asks audio_ each time it is called, so a device installed later by setAudio()
    // counts. It reads the member and not audio(), so frames run ahead do not change the answer.
    installClipLoader(resources_, [this] { return !audio_->silent(); });
    gCurrent = this;
}

Engine::~Engine() {
    scene_.reset();  // behaviours first: they use every other service
    // Cleared only after the scene is gone, so Engine::current() still answers while behaviours
    // are destroyed. An Engine built after this one has put itself in gCurrent and keeps its
    // place.
    if (gCurrent == this) gCurrent = nullptr;
}

Engine& Engine::current() {
    assert(gCurrent && "no engine is running");
    return *gCurrent;
}

TextMetrics& Engine::textMetrics() {
    if (!textMetrics_) textMetrics_ = std::make_unique<TextMetrics>(findFontFile(resources_));
    return *textMetrics_;
}

// An empty dataDir falls back to defaultDataDir() here, whereas assetRoots() looks for no overlay
// then.
SettingsStore& Engine::store() {
    if (!store_) store_ = std::make_unique<SettingsStore>(config_.dataDir.empty() ? defaultDataDir() : config_.dataDir, log_);
    return *store_;
}

void Engine::setAudio(std::unique_ptr<AudioDevice> device) { audio_ = std::move(device); }

void Engine::setPlatform(std::unique_ptr<Platform> platform) { platform_ = std::move(platform); }

void Engine::setAds(std::unique_ptr<AdService> service) { ads_ = std::move(service); }

void Engine::registerScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

void Engine::loadScene(const std::string& name) {
    pendingScene_ = name;
    if (!scene_) changeScene();
}

void Engine::changeScene() {
    if (pendingScene_.empty()) return;
    // Taken out before the builder runs, so a loadScene() made inside the builder leaves a new
    // request that is not wiped.
    std::string name = std::exchange(pendingScene_, {});
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        log_.write("no scene named " + name);
        return;
    }
    // The old scene goes before the builder runs, so its managers have freed their static
    // `instance`, which a new manager claims only while it is null.
    scene_.reset();
    // Frames asked to run ahead were the old scene's, which is gone with what they would call.
    ahead_ = {};
    scene_ = std::make_unique<Scene>(*this, name);
    it->second(*scene_);
}

void Engine::frame(float deltaTime) {
    clock_.beginFrame(deltaTime);
    scheduler_.beginFrame(clock_.frameCount());
    ads_->frameBoundary();
    runScene();
    changeScene();
    runFramesAhead();
    audio_->update();
    if (onRender) onRender();
    if (onFrameRan) onFrameRan(input_.frame(), deltaTime);
}

// The caller must have begun the clock's and the scheduler's frame. With no scene loaded, delayed
// calls and routines are not run either.
void Engine::runScene() {
    if (!scene_) return;
    uint64_t frame = clock_.frameCount();
    float deltaTime = clock_.deltaTime();
    ui_->processInput();
    contacts_->step();
    scene_->runStarts(frame);
    scene_->runUpdates();
    scheduler_.runDelayedCalls(frame, deltaTime);
    scheduler_.runRoutines(frame, deltaTime);
    scene_->destroyPending();
}

void Engine::runAhead(float frameTime, AheadStep next) {
    ahead_ = std::move(next);
    aheadFrameTime_ = frameTime;
}

void Engine::runFramesAhead() {
    if (!ahead_) return;
    // Moved out so that a runAhead() made during these frames is kept for a later frame() and does
    // not replace the function being called.
    AheadStep next = std::exchange(ahead_, {});
    InputFrame shown = input_.frame();
    if (!unheard_) unheard_ = std::make_unique<SilentAudioDevice>();
    runningAhead_ = true;
    InputFrame in;
    // If `next` answers true twice and then false after frame 100, frames 101 and 102 run here and
    // the host's next frame is 103.
    while (scene_ && pendingScene_.empty() && next(in)) {
        // `in` is emptied on each pass, so keys and presses do not carry over unless `next` sets
        // them again.
        input_.setFrame(std::exchange(in, {}));
        clock_.beginFrame(aheadFrameTime_);
        scheduler_.beginFrame(clock_.frameCount());
        runScene();
    }
    runningAhead_ = false;
    // The host's own input goes back before frame() hands it to onFrameRan.
    input_.setFrame(std::move(shown));
    // Comes after runningAhead_ is cleared, so sounds the new scene's builder starts through
    // audio() go to the installed device.
    changeScene();
}

}  // namespace engine
