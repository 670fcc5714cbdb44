#pragma once

namespace QuillmoorGames::Stallwend {

// What the banks need to know of the stables; the stables model implements it, so that the
// core does not depend on the main scene.
class StablesQuery {
public:
    virtual ~StablesQuery() = default;
    // Owned stables are always slots 0 .. count - 1.
    virtual int GetOwnedStablesCount() = 0;
    // The catalogue id of the slot's horse, -1 when empty (also set while a horse is delivered).
    virtual int GetHorseInStable(int stableID) = 0;
    virtual bool IsHorseBeingAdded(int stableID) = 0;
};

}
