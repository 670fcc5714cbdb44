#pragma once

namespace QuillmoorGames::Stallwend::MainScene {

class FarmInteractable;

// The main view shell's opening and closing of the farm panel on a plot, which a tapped plot
// asks for (found by type when called).
class FarmViewShell {
public:
    virtual ~FarmViewShell() = default;
    virtual void ShowFarmUI(FarmInteractable& farmToShow) = 0;
    virtual void HideFarmUI() = 0;
};

}
