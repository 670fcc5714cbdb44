#pragma once

#include "engine/core/Event.h"

namespace QuillmoorGames::Stallwend {

// Something in the main scene that holds the game open while the player is busy with it
// (a social-network activity, the offer panel, the menu, a return to the main view that
// ends such a hold). The idle handler finds every one by type when the main scene loads.
class KeepOpenSource {
public:
    virtual ~KeepOpenSource() = default;
    // Raised when the hold begins; a source that only ends holds never raises it.
    virtual engine::Event<>& KeepOpenStarted() = 0;
    virtual engine::Event<>& KeepOpenEnded() = 0;
};

}
