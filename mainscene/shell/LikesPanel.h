#pragma once

namespace engine {
class GameObject;
}

namespace QuillmoorGames::Stallwend::MainScene {

// The likes panel of another player's horse in the follow view (found by type when the shell
// is created). The social LikesUI implements it.
class LikesPanel {
public:
    virtual ~LikesPanel() = default;
    // Moves in after 0.25 s and refreshes the viewed horse's like count.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // The viewed horse: its owner's "likesCount" is shown.
    virtual void SetHorseBeingViewed(engine::GameObject& horse) = 0;
};

}
