#pragma once

namespace QuillmoorGames::Stallwend::MainScene {

// The accessory prize draw as the main view shell opens and closes it (found by type when the
// shell is created). The shop's PrizeUI implements it; the shell points it at the player's own
// stable slot through PrizeHorseSelector (its currentHorseID).
class PrizeDraw {
public:
    virtual ~PrizeDraw() = default;
    // Opens the draw's window (through the window manager), makes the display horse of the chosen
    // slot, builds the grid and moves in after 0.25 s; false, and nothing shown, when the chosen
    // slot holds no horse or another window is open.
    virtual bool Show() = 0;
    // Gives back unused chance raises, closes the window and moves the screen and its sub-panels
    // out.
    virtual void Hide() = 0;
    // The won-item panel (wonItemPanel.HideWonItemPanel): when a won item shows, its effect is
    // destroyed and the panel moves out; otherwise nothing.
    virtual void HideWonItemPanel() = 0;
};

}
