// Today's definitions of the runner's seam (see SimFeatures.h): the features not built yet say
// so; `pref` writes the progress store directly; the adverts are the engine's local provider's.
#include "tools/sim/SimFeatures.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/ads/AdvertPanel.h"
#include "engine/ads/LocalAdProvider.h"
#include "engine/ui/UiSystem.h"
#include "engine/SettingsStore.h"
#include "engine/render/Screenshot.h"
#include "engine/SceneObject.h"
#include "game/maps/MapSaver.h"
#include "tools/maps/Autoplay.h"
#include "tools/flow/FlowStart.h"
#include "tools/sim/SimContext.h"

namespace {

engine::LocalAdProvider* localAds(SimContext& ctx) { return dynamic_cast<engine::LocalAdProvider*>(&ctx.engine().ads()); }

// Clicks the advert's close button through the hit test (two frames) if it is on screen.
bool clickAdvertClose(SimContext& ctx) {
    engine::LocalAdProvider* provider = localAds(ctx);
    engine::AdvertPanel* panel = provider ? provider->panel() : nullptr;
    if (!panel || !panel->closeButton()->activeInHierarchy()) return false;
    engine::InputFrame press;
    press.pointerDown = press.pointerHeld = true;
    press.pointer = ctx.engine().ui().screenPosition(*panel->closeButton());
    ctx.step(press);
    ctx.step();
    return true;
}

}  // namespace

std::optional<std::string> simAwaitAuthor(SimContext& ctx) {
    return awaitBootAuthoring(ctx.engine(), [&ctx] { ctx.step(); });
}

std::optional<std::string> simStartPlay(SimContext& ctx, int group, int id) {
    // The interstitial that ends start-up is closed as soon as it may be, as a player would.
    return startLevelFromCard(ctx.engine(), group, id, [&ctx] {
        if (!clickAdvertClose(ctx)) ctx.step();
    });
}

std::optional<std::string> simAutoplay(SimContext& ctx, bool on) {
    ctx.setAutoplay(on);
    return std::nullopt;
}

bool simAutoplayTap(SimContext& ctx) {
    static Autoplay player;
    return player.tapNow(ctx.nextFrameTime());
}

std::optional<std::string> simPref(SimContext& ctx, const std::string& key, int32_t value) {
    ctx.engine().store().setInt(key, value);
    return std::nullopt;
}

std::optional<std::string> simAd(SimContext& ctx, const std::string& action) {
    engine::LocalAdProvider* provider = localAds(ctx);
    engine::AdvertPanel* panel = provider ? provider->panel() : nullptr;
    if (!panel) return "ad " + action + ": no advert on screen";
    if (action == "reward") {
        if (panel->kind() != engine::AdKind::Rewarded) return "ad reward: the advert on screen is an interstitial";
        panel->finishVideo();
        return std::nullopt;
    }
    // The close button may still be counting down.
    int frames = static_cast<int>(std::ceil(provider->settings().closeAfterSeconds * static_cast<float>(ctx.options().fps))) + 1;
    for (int i = 0; i <= frames; ++i) {
        if (clickAdvertClose(ctx)) return std::nullopt;
        if (!provider->panel()) return "ad close: the advert left the screen by itself";
        ctx.step();
    }
    return "ad close: the close button did not appear";
}

std::optional<std::string> simSave(SimContext&, const std::string& path) {
    if (!MapSaver::instance || !MapSaver::instance->object().activeInHierarchy())
        return "save: not in authoring mode (start with --author GROUP:INDEX)";
    return MapSaver::instance->SaveMap(path.empty() ? MapSaver::instance->mapFile() : path);
}

std::optional<std::string> simRefusedSave(SimContext& ctx, size_t logged) {
    const auto& lines = ctx.engine().log().lines();
    // A log cut back to its newest lines during the frame: the frame's few lines are at its end.
    const size_t from = logged <= lines.size() ? logged : lines.size() - std::min<size_t>(lines.size(), 100);
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i].rfind("Map not saved: ", 0) == 0) return lines[i];
    return std::nullopt;
}

std::optional<std::string> simShot(SimContext& ctx, const std::string& file) {
    // One software renderer per run, kept for the run's next shots.
    static std::unique_ptr<engine::Screenshot> shot;
    static engine::Engine* shotEngine = nullptr;
    if (!shot || shotEngine != &ctx.engine()) {
        const SimOptions& o = ctx.options();
        shot = std::make_unique<engine::Screenshot>(ctx.engine(),
                                                    engine::Screenshot::Options{o.shotWidth, o.shotHeight, o.shotOpenGl});
        shotEngine = &ctx.engine();
    }
    if (auto fault = shot->save(file)) return "shot: " + *fault;
    return std::nullopt;
}

void simDumpExtras(SimContext& ctx, const std::string& className, nlohmann::ordered_json& member) {
    engine::LocalAdProvider* provider = localAds(ctx);
    if (className != "ADS" || !provider) return;
    member["interstitialLoaded"] = provider->interstitialLoaded();
    member["rewardedLoaded"] = provider->rewardedLoaded();
    auto showing = provider->showing();
    member["showing"] = !showing ? nlohmann::ordered_json() : *showing == engine::AdKind::Rewarded ? "rewarded" : "interstitial";
    member["requests"] = {{"interstitial", provider->requests(engine::AdKind::Interstitial)},
                          {"rewarded", provider->requests(engine::AdKind::Rewarded)}};
}
