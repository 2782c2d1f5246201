// Setters for the parts of a menu that a scene may lack: each does nothing for a missing one.
#pragma once

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

/// Whether the part is there and shown.
inline bool isOpen(const engine::SceneObject* o) { return o && o->activeInHierarchy(); }

inline void setActive(engine::SceneObject* o, bool on) {
    if (o) o->setActive(on);
}

inline void setText(engine::Text* t, const std::string& text) {
    if (t) t->text = text;
}
