#pragma once

namespace QuillmoorGames::Stallwend {

// The player properties that tell the room about the ridden horse: the spawn names the slot
// of each horse it puts out, and the properties then publish that horse's energy.
class RiddenHorseProperties {
public:
    virtual ~RiddenHorseProperties() = default;
    virtual void SetCurrentHorse(int horseID) = 0;
};

}
