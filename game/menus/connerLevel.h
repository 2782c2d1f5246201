// The end-of-list banner: sits on a child of each song card and, on the last card of the list
// only, turns that child into the "textUpdate" banner.
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/base/Math.h"
#include "engine/scene/TypeRegistry.h"

class connerLevel : public engine::Behaviour {
public:
    ENGINE_TYPE(connerLevel)

    void onStart() override;
    /// Makes the object the banner (isEnd) or gives it back its own look: used when a refilled
    /// list ends on another card than the one that was last when the cards were built.
    void ShowEnd(bool isEnd);

private:
    void remember();
    bool remembered_ = false;
    engine::Vec3 position_;
    float rotation_ = 0;
    std::string sprite_;
    engine::Vec2 size_;
    engine::Vec2 anchor_;
};
