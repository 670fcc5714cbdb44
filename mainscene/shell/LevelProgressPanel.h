#pragma once

#include "engine/core/Event.h"

namespace QuillmoorGames::Stallwend::MainScene {

// The next-level-unlocks panel, which the menu's shortcut opens and the shell's RepairGUI
// closes (found by type when the menu and the shell are created). The shop's
// PlayerLevelProgress implements it; it opens and closes its window through the window
// stack, which tells the shell (ui/WindowStack).
class LevelProgressPanel {
public:
    virtual ~LevelProgressPanel() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;

    // Raised by the panel when it has been shown and when it has been hidden (the tutorial's
    // level steps end on them).
    engine::Event<> ProgressPanelShown;
    engine::Event<> ProgressPanelHidden;
};

}
