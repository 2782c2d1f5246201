// The authoring field's heads-up display; see AuthoringHud.h.
#include "game/maps/AuthoringHud.h"

#include <algorithm>
#include <string>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/maps/MapSaver.h"
#include "game/maps/Metronome.h"
#include "game/maps/PlayCreateLine.h"

// Pulls its texts on each update from the builder, the metronome and the saver through their
// instance pointers; none of them has to notify it. A source or label that is missing leaves its
// line as it was. While the field is hidden the panel is hidden too and no text is refreshed.
ENGINE_REGISTER(AuthoringHud);

const char* AuthoringHud::describeTapCode(char code) {
    switch (code) {
    case '0': return "start";
    case '1': return "turn left";
    case '2': return "turn right";
    case '3': return "jump";
    default: return "unknown code";
    }
}

std::string AuthoringHud::snapState(const PlayCreateLine& builder) {
    // A running analysis is reported ahead of any grid. The share is cut to a whole percent, so
    // 0.256 reads 25%.
    if (builder.isBeatsAnalysing)
        return "finding the song's beats " + std::to_string(static_cast<int>(builder.shareBeatsAnalysed * 100)) + "%";
    if (!builder.beatSnap.hasGrid()) return "no beat grid";
    return BeatSnap::label(builder.snapDivision);
}

void AuthoringHud::onUpdate() {
    bool shown = PLAYCREATE && PLAYCREATE->activeInHierarchy();
    // This must run from an object outside HUDCREATE: on the panel itself, hiding it would also
    // stop the update that shows it again.
    if (HUDCREATE && HUDCREATE->activeSelf() != shown) HUDCREATE->setActive(shown);
    if (!shown) return;
    if (const PlayCreateLine* builder = PlayCreateLine::instance; builder && txtNextTap) {
        const std::string& line = builder->strLineSong;
        // countTap is the index of the next code. With the line "0132", 0 reads "Tap 1 of 4:
        // start" and 4 reads as done. A negative count is raised to 0 first, as the cast would
        // turn it into a huge index.
        size_t next = static_cast<size_t>(std::max(builder->countTap, 0));
        if (next < line.size())
            txtNextTap->text = "Tap " + std::to_string(next + 1) + " of " + std::to_string(line.size()) + ": " +
                               describeTapCode(line[next]);
        else
            txtNextTap->text = "Line string done: press E for the end";
    }
    if (const PlayCreateLine* builder = PlayCreateLine::instance; builder && txtSnap)
        txtSnap->text = "N: snap to the beat: " + snapState(*builder);
    if (const Metronome* metronome = Metronome::instance; metronome && txtMetronome)
        txtMetronome->text = std::string("M: metronome: ") + (metronome->isMetronomeOn ? "on" : "off");
    if (const MapSaver* saver = MapSaver::instance; saver && txtLastSave)
        txtLastSave->text = saver->lastSave.empty() ? "Not saved yet" : saver->lastSave;
}

void AuthoringHud::reflect(engine::FieldVisitor& f) {
    f.field("PLAYCREATE", PLAYCREATE);
    f.field("HUDCREATE", HUDCREATE);
    f.field("txtNextTap", txtNextTap);
    f.field("txtLastSave", txtLastSave);
    f.field("txtSnap", txtSnap);
    f.field("txtMetronome", txtMetronome);
}
