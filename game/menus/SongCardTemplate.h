// The song card templates `LevelL` and `LevelR`, built by code: a card face, its star plate,
// labels and unlock marks, the path to the next card ("nextLevel", the second child, which the
// last card removes) and the connector that becomes the end-of-list banner (connerLevel).
#pragma once

#include <string>

#include "engine/scene/FieldVisitor.h"

namespace engine {
class Engine;
}

/// side -1 puts the card face left of the list's middle (LevelL), +1 right of it (LevelR).
engine::TemplateRef makeSongCardTemplate(engine::Engine& engine, const std::string& name, float side);
