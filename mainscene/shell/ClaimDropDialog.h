#pragma once

namespace QuillmoorGames::Stallwend::MainScene {

// The claim dialog of the free currency drop and the daily prize, as the main view shell opens
// and closes it (found by type when the shell is created). DailyRewardDialog implements it; its
// claim button closes it through the shell's HideClaimDropUI (MainViewShell).
class ClaimDropDialog {
public:
    virtual ~ClaimDropDialog() = default;
    // Fills the prize grid and the drop's amounts for the player level, moves in after 0.25 s.
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

}
