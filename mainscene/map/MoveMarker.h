#pragma once

#include "engine/math/Vector3.h"

#include <string_view>

namespace QuillmoorGames::Stallwend::MainScene {

// The marker shown where a tap sent the horse: made from its template at the point, laid on
// the ground and gone a second later. The first marker of a click plays the tap sound (the
// back-button sound) and clears canPlayTapSound, so a held finger sounds once.
class MoveMarker {
public:
    static constexpr double LIFETIME = 1.0;

    MoveMarker() = delete;

    static void Show(std::string_view templateName, engine::Vector3 at, bool& canPlayTapSound);
};

}
