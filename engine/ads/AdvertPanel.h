// The local provider's advert on screen: a full-screen panel in front of everything (named
// "AdvertPanel", blocking input) with a house advert, and its close button "AdvertClose".
// An interstitial counts down before its close button appears; a rewarded video shows its close
// button at once (closing early forfeits the reward) and a progress bar that grants the reward
// when it runs out. Time is the frames' time, so the video stands still while the game is paused.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ads/AdEvent.h"

namespace engine {

class Scene;
class SceneObject;
class Sprite;
class Text;
class LocalAdProvider;
struct HouseAdvert;

class AdvertPanel : public Behaviour {
public:
    ENGINE_TYPE(AdvertPanel)

    /// Builds the panel at the top of the scene, for the provider's advert on screen.
    static AdvertPanel* open(Scene& scene, LocalAdProvider& provider, AdKind kind, const HouseAdvert& house);

    AdKind kind() const { return kind_; }
    /// Seconds the panel has been on screen.
    float elapsed() const { return elapsed_; }
    bool rewarded() const { return rewarded_; }
    /// The close button (shown once it may be pressed).
    SceneObject* closeButton() const { return close_; }
    /// Runs the rewarded video to its end now: the reward is granted (once).
    void finishVideo();

    void onUpdate() override;
    void onDestroy() override;
    void reflect(FieldVisitor& f) override;

private:
    void close();
    void refresh();

    LocalAdProvider* provider_ = nullptr;
    AdKind kind_ = AdKind::Interstitial;
    float elapsed_ = 0;
    bool rewarded_ = false;
    SceneObject* close_ = nullptr;
    Text* countdown_ = nullptr;
    Sprite* progress_ = nullptr;
};

}  // namespace engine
