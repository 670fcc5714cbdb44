#pragma once

namespace QuillmoorGames::Stallwend::MainScene {

// The feeding panel as the views drive it: with its food row in the follow view, without it
// (the horse's bars only) in the stables.
class FeedPanel {
public:
    virtual ~FeedPanel() = default;
    virtual void Show(bool showFood) = 0;
    virtual void Hide(bool foodShown) = 0;
};

}
