#pragma once

namespace QuillmoorGames::Stallwend::MainScene {

// The timed events' window as the main view shell opens it over the map view and hides it on
// every switch of view (found by type when the shell is created). TimedEventUI implements it.
class TimedEventsPanel {
public:
    virtual ~TimedEventsPanel() = default;
    // Shows the screen that fits the current stage's state.
    virtual void Show() = 0;
    // Moves the window out without stagger.
    virtual void Hide() = 0;
};

}
