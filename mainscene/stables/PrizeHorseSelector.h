#pragma once

namespace QuillmoorGames::Stallwend::MainScene {

// The prize draw panel's choice of the stable slot it draws for; the stables view points it
// at the horse in front (found by type when called).
class PrizeHorseSelector {
public:
    virtual ~PrizeHorseSelector() = default;
    virtual void SetHorseToShow(int stableID) = 0;
};

}
