// The built-in player's choice, frame by frame.
#include "game/play/Autoplay.h"

#include <cmath>
#include <string>

#include "engine/base/Math.h"
#include "engine/scene/SceneObject.h"
#include "game/data/GameManager.h"
#include "game/play/PlayerController.h"

namespace {

float planarDistance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool hasNode(char code) { return code == '1' || code == '2' || code == '3'; }

}  // namespace

size_t Autoplay::nextNode(const std::string& codes, int countTap) {
    if (codes != codes_ || countTap < counted_) {
        codes_ = codes;
        counted_ = 0;
        nodes_ = 0;
    }
    for (; counted_ < countTap; ++counted_) nodes_ += hasNode(codes[static_cast<size_t>(counted_)]);
    return nodes_;
}

bool Autoplay::tapNow(float frameTime) {
    PlayerController* run = PlayerController::instance;
    if (!run || !GameManager::isCheckStartTapRun()) return false;
    const std::string& codes = run->strLineSong;
    if (run->countTap < 0 || run->countTap >= static_cast<int>(codes.size())) return false;
    // Until the line moves, taps only consume codes (the start among them).
    if (!PlayerController::isTapFirt) return true;
    char code = codes[static_cast<size_t>(run->countTap)];
    // A later start or an unknown code has no node on the track: nothing to wait for.
    if (!hasNode(code)) return true;
    size_t node = nextNode(codes, run->countTap);
    const auto& nodes = PlayerController::listDotTapTap;
    if (node >= nodes.size()) return false;

    engine::Vec3 target = nodes[node]->position();
    engine::Vec3 here = run->object().position();
    engine::Vec3 next = engine::alongHeading(here, run->object().rotation(), run->speedSong * frameTime);
    return planarDistance(here, target) <= planarDistance(next, target);
}
