// The running game: its services and the frame loop. One Engine per process at a time
// (Engine::current()), driven by a host (headless or windowed) that calls frame(). Each Engine
// starts as a launch does: its constructor puts every registered class's statics back to their
// launch values (TypeRegistry::resetStatics), so one process may run many games, one by one.
//
// One frame, in this order:
//   0. the advertising service's frame boundary (a provider may deliver its handlers here);
//   1. input: the host's sampled input is taken; the pointer's press and release go through the
//      hit test (front-most button or input-blocking panel), and button operations run;
//   2. contacts: colliders that moved, were resized or shown are synchronised, and the begin /
//      end callbacks run (deterministic order); show/hide asked for inside them apply after;
//   3. starts: onStart of behaviours active in the hierarchy that were created or shown before
//      this frame began;
//   4. updates: onUpdate of started, active behaviours in creation order (the list as it stood is
//      walked: what is created or shown during the frame waits for the next one);
//   5. delayed calls that are due;  6. timed routines that are due;
//   7. destruction of objects destroyed this frame;
//   8. a scene change asked for this frame: the old scene's objects are destroyed, the new
//      scene is built, its behaviours start in the next frame;
//   9. frames run ahead (runAhead), if asked for this frame;
//  10. audio bookkeeping, and render (when the host has a renderer);
//  11. onFrameRan, with the frame's input and time.
// Objects paused with SceneObject::setPaused take no part in phases 3 to 6 until released: no
// starts, no updates, and their delayed calls and routines count no time.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Clock.h"
#include "engine/scene/Input.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scheduler.h"

namespace engine {

class Scene;
class ContactWorld;
class AudioDevice;
class SettingsStore;
class UiSystem;
class TextMetrics;
class Platform;
class AdService;
class FrameFeed;

struct EngineConfig {
    std::string assetRoot;      ///< where Levels/, Songs/, Map/, templates and sprites live
    std::string dataDir;        ///< where the progress database lives
    // NOTE: when dataDir holds a folder `overlay/` (the user's own levels: Levels/, Songs/,
    // Map/), it is searched before assetRoot; deleting it restores the shipped game.
    uint32_t seed = 1;
};

class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    static Engine& current();   ///< the live engine; asserts there is one

    const EngineConfig& config() const { return config_; }
    /// The resource roots of a config: <dataDir>/overlay when it is a directory, then assetRoot.
    /// The overlay is made whole first (a change cut short is undone, one in progress waited
    /// for), and left out, said in the log, when that cannot be done safely.
    static std::vector<std::string> assetRoots(const EngineConfig& config, Log* log = nullptr);
    Clock& time() { return clock_; }
    Input& input() { return input_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }
    Resources& resources() { return resources_; }
    ContactWorld& contacts() { return *contacts_; }
    UiSystem& ui() { return *ui_; }
    /// Text measured in the labels' font (Fonts/game under the asset roots, else the system's),
    /// opened on first use.
    TextMetrics& textMetrics();
    /// The persistent settings store, opened on first use in config().dataDir.
    SettingsStore& store();
    /// Audio output; a silent device until a host installs a real one, and while frames run
    /// ahead (runAhead).
    AudioDevice& audio() { return runningAhead_ ? *unheard_ : *audio_; }
    void setAudio(std::unique_ptr<AudioDevice> device);

    /// Platform services the host provides (URL opener...); a headless default logs the URL.
    Platform& platform() { return *platform_; }
    void setPlatform(std::unique_ptr<Platform> platform);

    /// The advertising service; by default the local provider delivering at frame boundaries
    /// (see engine/ads/LocalAdProvider.h). Replace it before the first scene is built: adverts
    /// and panels of the old one must not outlive it.
    AdService& ads() { return *ads_; }
    void setAds(std::unique_ptr<AdService> service);

    // --- scenes -----------------------------------------------------------------------------
    using SceneBuilder = std::function<void(Scene&)>;
    void registerScene(const std::string& name, SceneBuilder builder);
    /// Builds the scene now when none is loaded yet; otherwise replaces the current scene at the
    /// end of this frame.
    void loadScene(const std::string& name);
    Scene* scene() { return scene_.get(); }

    /// Runs one frame of `deltaTime` seconds (see the order above).
    void frame(float deltaTime);

    /// Asks for frames that catch the scene up to a later moment in one go, run at the end of
    /// this frame (phase 9): each lasts `frameTime` and runs phases 1 to 7 with the input that
    /// `next` gives it, asked before each frame; `next` returns false to stop. They are frames
    /// like any other for the scene (the clock counts them) but nobody sees or hears them: no
    /// render, the advertising service sees no boundary, and sounds they start go to a silent
    /// device. A scene change asked for in one of them ends them; one that comes in the frame
    /// that asks drops them (they belong to the scene that asked).
    using AheadStep = std::function<bool(InputFrame&)>;
    void runAhead(float frameTime, AheadStep next);

    /// Called by the renderer host after the frame's logic (phase 9); empty headless.
    std::function<void()> onRender;
    /// Called at the very end of every frame with the input and the time it ran with (a
    /// recorder of the game's); empty by default.
    std::function<void(const InputFrame&, float)> onFrameRan;

    /// While a feed is set, hosts run its frames in place of their own (see FrameFeed.h).
    FrameFeed* feed() const { return feed_; }
    void setFeed(FrameFeed* feed) { feed_ = feed; }

private:
    void changeScene();
    /// Phases 1 to 7 of the frame the clock has begun.
    void runScene();
    void runFramesAhead();

    EngineConfig config_;
    Clock clock_;
    Input input_;
    Log log_;
    Random random_;
    Scheduler scheduler_;
    Resources resources_;
    std::unique_ptr<ContactWorld> contacts_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<TextMetrics> textMetrics_;
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<AdService> ads_;   // before scene_: handlers of its adverts run into the scene
    std::map<std::string, SceneBuilder> builders_;
    std::unique_ptr<Scene> scene_;
    std::string pendingScene_;
    AheadStep ahead_;
    float aheadFrameTime_ = 0;
    bool runningAhead_ = false;
    std::unique_ptr<AudioDevice> unheard_;   // the output of frames run ahead
    FrameFeed* feed_ = nullptr;
};

}  // namespace engine
