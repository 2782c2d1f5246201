// Today's definitions of the runner's seam (see SimFeatures.h): the features not built yet say
// so; `pref` writes the progress store directly.
#include "tools/sim/SimFeatures.h"

#include "engine/Engine.h"
#include "engine/SettingsStore.h"
#include "engine/render/Screenshot.h"
#include "game/ads/ADS.h"
#include "tools/flow/FlowStart.h"
#include "tools/sim/SimContext.h"

std::optional<std::string> simConfigureAds(SimContext& ctx) {
    // "off" is the ad controller's development switch; the service itself never fills yet, so
    // "fail" is what it does already.
    const auto& ads = ctx.options().ads;
    ADS::isEditer = ads && *ads == "off";
    if ((ads && *ads == "fill") || ctx.options().adDelay)
        return "--ads fill and --ad-delay: the local advertising provider is not built yet";
    return std::nullopt;
}

std::optional<std::string> simStartAuthor(SimContext& ctx, int group, int index) {
    return requestBootAuthoring(ctx.engine(), group, index);
}

std::optional<std::string> simAwaitAuthor(SimContext& ctx) {
    return awaitBootAuthoring(ctx.engine(), [&ctx] { ctx.step(); });
}

std::optional<std::string> simStartPlay(SimContext& ctx, int group, int id) {
    return startLevelFromCard(ctx.engine(), group, id, [&ctx] { ctx.step(); });
}

std::optional<std::string> simAutoplay(SimContext&, bool) { return "autoplay is not built yet"; }

bool simAutoplayTap(SimContext&) { return false; }

std::optional<std::string> simPref(SimContext& ctx, const std::string& key, int32_t value) {
    ctx.engine().store().setInt(key, value);
    return std::nullopt;
}

std::optional<std::string> simAd(SimContext&, const std::string& action) {
    return "ad " + action + ": the local advertising provider is not built yet";
}

std::optional<std::string> simSave(SimContext&, const std::string&) {
    return "save: saving a built track is not built yet";
}

std::optional<std::string> simShot(SimContext& ctx, const std::string& file) {
    // One software renderer per run, kept for the run's next shots.
    static std::unique_ptr<engine::Screenshot> shot;
    static engine::Engine* shotEngine = nullptr;
    if (!shot || shotEngine != &ctx.engine()) {
        shot = std::make_unique<engine::Screenshot>(ctx.engine());
        shotEngine = &ctx.engine();
    }
    if (auto fault = shot->save(file)) return "shot: " + *fault;
    return std::nullopt;
}

void simDumpExtras(SimContext&, const std::string&, nlohmann::ordered_json&) {}
