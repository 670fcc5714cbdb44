#pragma once

#include "engine/core/Event.h"

namespace QuillmoorGames::Stallwend::MainScene {

// The main view shell as the later subsystems' panels call it, on the object tagged "Scripts"
// (found by type when called). MainViewGUICallerScript implements it, beside StablesViewOpener,
// FollowViewShell, HorseCloseUpView and the hub's MainViewShop.
class MainViewShell {
public:
    virtual ~MainViewShell() = default;

    // The quest log; outside the map view the open first returns to it and waits 0.5 s.
    virtual void ShowQuestsUI() = 0;
    virtual void HideQuestsUI() = 0;
    // The timed events' window, opened the same way.
    virtual void ShowEventsUI() = 0;
    virtual void HideEventsUI() = 0;
    // The claim dialog of the free currency drop: the player's claim, and the dialog that opens by
    // itself at its turn (a drop due when the scene starts).
    virtual void ShowClaimDropUI() = 0;
    virtual void ShowClaimDropUIWhenFree() = 0;
    virtual void HideClaimDropUI() = 0;
    virtual void ShowMenuUI() = 0;
    virtual void HideMenuUI() = 0;
    // The horse shop, once its grids are rebuilt when they need it.
    virtual void ShowShopUI() = 0;
    virtual void HideStablesView() = 0;
    // The map view is current with its touch camera and navigator on: no panel is over it.
    virtual bool InMainViewNoMenuShowing() const = 0;
    virtual bool InHorseFollowView() const = 0;
    virtual bool ShowingStableView() const = 0;

    // Raised when the quest log opens in the map view.
    virtual engine::Event<>& QuestLogShown() = 0;
    // Raised after the notice's claim button has opened the quest log.
    virtual engine::Event<>& ClaimQuestShown() = 0;
    // Raised whenever the map view's group becomes current again.
    virtual engine::Event<>& ReturnedToMainViewUI() = 0;
};

}
