#pragma once

namespace QuillmoorGames::Stallwend::MainScene {

// A world object that reacts to a tap on the map: a horse, a jump obstacle, a farm plot, a
// ready food. The map's tap routing calls it instead of sending the horse there.
class MainViewInteractable {
public:
    virtual ~MainViewInteractable() = default;
    virtual void OnInteraction() = 0;
};

}
