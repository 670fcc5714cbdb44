#pragma once

namespace QuillmoorGames::Stallwend {

// Marks the behaviours of a horse model that make it act in the world: its movement, its
// reaction to taps and its movement sounds. Display horses switch every one of them off,
// so that a horse in a panel neither walks, nor reacts, nor makes sounds.
class HorseWorldBehaviour {
public:
    virtual ~HorseWorldBehaviour() = default;
};

}
