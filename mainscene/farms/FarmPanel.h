#pragma once

namespace QuillmoorGames::Stallwend::MainScene {

class FarmInteractable;

// The farm panel as the main view shell drives it: opened on a plot, closed when another panel
// or a screenshot takes the screen.
class FarmPanel {
public:
    virtual ~FarmPanel() = default;
    virtual void Show(FarmInteractable& farm) = 0;
    virtual void Hide() = 0;
};

}
