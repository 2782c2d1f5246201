// The metronome's clicks; see Metronome.h.
#include "game/maps/Metronome.h"

#include <algorithm>

#include "engine/scene/Clock.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Input.h"
#include "engine/store/SettingsStore.h"
#include "game/audio/SFXManager.h"
#include "game/audio/SongManager.h"
#include "game/maps/PlayCreateLine.h"

ENGINE_REGISTER(Metronome);

namespace {
// The metronome the author chose last, kept between windows.
const char* const KEYAUTHORMETRONOME = "AUTHORMETRONOME";
}  // namespace

void Metronome::onStart() {
    countClicks = 0;
    timeLastClick = -1;
    if (isMetronomeKept) isMetronomeOn = engine().store().getInt(KEYAUTHORMETRONOME) != 0;
}

void Metronome::onUpdate() {
    if (input().keyDown("M")) {
        isMetronomeOn = !isMetronomeOn;
        if (isMetronomeKept) engine().store().setInt(KEYAUTHORMETRONOME, isMetronomeOn ? 1 : 0);
    }
    if (isMetronomeOn) clickComingBeats();
}

void Metronome::clickComingBeats() {
    const PlayCreateLine* builder = PlayCreateLine::instance;
    if (!builder || !builder->isTapRunGame || !builder->beatSnap.hasGrid()) return;
    // The builder has moved through this frame already; the song, started in the first tap's
    // frame, is where the builder was at the frame's start, plus the offset it was started at.
    const double frame = time().deltaTime();
    const double offset = SongManager::instance ? SongManager::instance->audioOffsetMs / 1000.0 : 0;
    const double heard = builder->timeSong - frame + offset;
    const auto& beats = builder->beatSnap.beats();
    for (auto b = std::lower_bound(beats.begin(), beats.end(), heard); b != beats.end() && *b < heard + frame; ++b) {
        if (SFXManager::instance) SFXManager::instance->ClipMetronome(*b - heard);
        ++countClicks;
        timeLastClick = static_cast<float>(*b);
    }
}

void Metronome::reflect(engine::FieldVisitor& f) {
    f.field("isMetronomeOn", isMetronomeOn);
    f.field("isMetronomeKept", isMetronomeKept);
    f.field("countClicks", countClicks);
    f.field("timeLastClick", timeLastClick);
}
