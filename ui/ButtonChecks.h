#pragma once

#include "engine/core/Behaviour.h"

namespace QuillmoorGames::Stallwend {

// Marks a panel item that must stay hidden for now: while disableButton is set the UI
// framework's show and hide leave the item alone.
class ButtonChecks : public engine::Behaviour {
public:
    bool disableButton = false;
};

}
