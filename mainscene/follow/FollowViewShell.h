#pragma once

namespace engine {
class Transform;
}

namespace QuillmoorGames::Stallwend::MainScene {

// The main view's follow view as the world's parts use it, on the object tagged "Scripts":
// a tap on a horse opens it, and it closes when the followed horse or player is gone.
class FollowViewShell {
public:
    virtual ~FollowViewShell() = default;
    virtual void ShowHorseFollowView(engine::Transform& horseTransform) = 0;
    virtual void CloseHorseFollowView() = 0;
};

}
