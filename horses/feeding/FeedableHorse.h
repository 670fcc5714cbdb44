#pragma once

namespace QuillmoorGames::Stallwend {

// What the main scene's spawn needs of a horse model's feeding component: the stable slot
// that food given to this horse (by its rider or as another player's gift) goes to.
class FeedableHorse {
public:
    virtual ~FeedableHorse() = default;
    virtual void SetFeedingSlot(int stableID) = 0;
};

}
