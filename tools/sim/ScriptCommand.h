// One parsed line of a scenario script.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "tools/sim/Condition.h"
#include "tools/sim/Selector.h"

struct ScriptCommand {
    enum class Kind { Wait, Tap, Key, FocusLost, Click, Drag, Until, Expect, Autoplay, Pref, Ad, Save, Shot, Dump };

    Kind kind = Kind::Wait;
    int line = 0;                          ///< 1-based script line
    int count = 0;                         ///< wait: frames; until: max frames; pref: value
    std::string text;                      ///< key: key name; pref: store key; save/shot: path; ad: close|reward
    bool on = false;                       ///< autoplay on|off
    engine::Vec2 delta;                    ///< drag: screen pixels
    std::vector<Selector> selectors;       ///< click/drag: one; dump: any number
    std::optional<Condition> condition;    ///< until, expect
};
