#pragma once

namespace QuillmoorGames::Stallwend::MainScene {

// The menu's rate button: opens the game's page in the store that installed it (found by type
// when clicked; nothing happens without one). The social rating prompt implements it.
class RateLink {
public:
    virtual ~RateLink() = default;
    virtual void OpenRateLink() = 0;
};

}
