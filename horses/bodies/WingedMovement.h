#pragma once

namespace QuillmoorGames::Stallwend {

// What the spawner needs of a horse model's winged-movement component (it belongs to the
// main scene's movement): whether this horse keeps its wings and so can fly.
class WingedMovement {
public:
    virtual ~WingedMovement() = default;
    virtual void SetIsPegasus(bool isPegasus) = 0;
};

}
