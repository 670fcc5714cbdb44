#pragma once

namespace QuillmoorGames::Stallwend::MainScene {

// The likes of the ridden horse as the room sees them: the spawn asks for the selected
// horse's like count to be published and for the likes the player may still give to be shown.
class HorseLikes {
public:
    virtual ~HorseLikes() = default;
    virtual void UpdateLikesCount() = 0;
    virtual void UpdateRemainingLikes() = 0;
};

}
