#pragma once

namespace QuillmoorGames::Stallwend::MainScene {

// The likes of one stable slot, set back to none when its horse is sold (found by type
// when called).
class LikesReset {
public:
    virtual ~LikesReset() = default;
    virtual void ResetLikesForHorse(int horseID) = 0;
};

}
