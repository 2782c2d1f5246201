// The results' timing line and the audio offset offer.
#include "game/menus/TimingResult.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/audio/SFXManager.h"
#include "game/audio/SongManager.h"
#include "game/play/TimingBar.h"
#include "game/replay/ReplayWatch.h"

// ShowResult writes the timing bar's figures as text and queues the run's sum and tap count,
// dropping the oldest beyond kRuns. Once the queue is full, its mean may become an offer, which
// ButtonApplyOffset adds to the song's offset. A zero offerMs both hides the button and makes a
// press do nothing.
ENGINE_REGISTER(TimingResult);

namespace {

std::string describe(const TimingBar& bar) {
    if (bar.countMark == 0) return "";
    // The side follows the rounded mean: -12.3 reads "avg 12 ms early", while 0.4 reads "avg 0 ms"
    // with no side.
    int mean = static_cast<int>(std::lround(bar.meanMs));
    std::string side = mean > 0 ? " late" : mean < 0 ? " early" : "";
    return "avg " + std::to_string(std::abs(mean)) + " ms" + side + ", \u00b1" +
           std::to_string(std::lround(bar.spreadMs)) + " ms";
}

}  // namespace

void TimingResult::ShowResult() {
    TimingBar* bar = TimingBar::instance;
    if (txtTimingResult) txtTimingResult->text = bar ? describe(*bar) : "";
    // A watched replay still shows its line but is not the player's timing. Requiring a mark also
    // keeps the tap total below from being 0.
    if (bar && bar->countMark > 0 && !ReplayWatch::watching()) {
        runs_.push_back({bar->sumMs(), bar->countMark});
        if (runs_.size() > kRuns) runs_.pop_front();
    }
    countRuns = static_cast<int>(runs_.size());
    offerMs = 0;
    if (runs_.size() == kRuns) {
        double sum = 0;
        int taps = 0;
        for (const Run& r : runs_) {
            sum += r.sumMs;
            taps += r.taps;
        }
        // Weighted by taps, not by runs: four runs of 10 taps at 30 ms and one of 160 taps at 0
        // give 1200 / 200 = 6, so no offer.
        double mean = sum / taps;
        // Tested before rounding: exactly 10 offers nothing, 10.4 offers 10.
        if (std::abs(mean) > kOfferBeyondMs) offerMs = static_cast<int>(std::lround(mean));
    }
    if (txtApplyOffset)
        txtApplyOffset->text = "AUDIO OFFSET " + std::string(offerMs > 0 ? "+" : "") + std::to_string(offerMs) + " ms";
    if (btnApplyOffset) btnApplyOffset->setActive(offerMs != 0);
}

void TimingResult::ButtonApplyOffset() {
    if (offerMs == 0) return;
    // Late taps mean the song is heard late: the song starts further into its clip.
    if (SongManager* song = SongManager::instance) song->SetAudioOffset(song->audioOffsetMs + offerMs);
    offerMs = 0;
    // These runs were played under the old offset; kept, they would call for the same correction
    // again.
    runs_.clear();
    countRuns = 0;
    if (btnApplyOffset) btnApplyOffset->setActive(false);
    if (SFXManager::instance) SFXManager::instance->ClipClick();
}

void TimingResult::reflect(engine::FieldVisitor& f) {
    f.field("txtTimingResult", txtTimingResult);
    f.field("btnApplyOffset", btnApplyOffset);
    f.field("txtApplyOffset", txtApplyOffset);
    f.field("offerMs", offerMs);
    f.field("countRuns", countRuns);
}
