#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace QuillmoorGames::Stallwend::MainScene {

// A row of star sprites (the direct children) showing a level as filled and empty stars.
class LevelStars : public engine::Behaviour {
public:
    static constexpr const char* FILLED_STAR = "star_filled";
    static constexpr const char* EMPTY_STAR = "star_empty";

    engine::Color greyOutColour = engine::Color::gray;

    // The first `stars` sprites filled in white, the rest empty and greyed; children without
    // a sprite are passed over.
    void SetNumberOfStars(int stars);
};

}
