#pragma once

namespace QuillmoorGames::Stallwend {

// The main view's shop and prize screen, which the hub opens (found by type; none outside
// the main scene).
class MainViewShop {
public:
    virtual ~MainViewShop() = default;
    virtual void ShowGemIAP() = 0;
    virtual void ShowHorseshoeIAP() = 0;
    virtual void ShowPrizeUI() = 0;
    // The prize screen of that stable slot's horse (one whose level was just raised).
    virtual void ShowPrizeUIForHorse(int stableID) = 0;
    // The same screen as a window that opens by itself: at its turn, after the windows open.
    virtual void ShowPrizeUIWhenFree(int stableID) = 0;
};

}
