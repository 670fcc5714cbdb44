#pragma once

#include "mainscene/map/MainViewInteractable.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace QuillmoorGames::Stallwend::MainScene {

class MainViewNavigator;

// A fence the player taps to jump: its child points are the approach points on either side
// of the jump link across it, and a tap sends the player's horse to the one farther from it,
// so the path runs over the link.
class JumpObstacleInteractable : public engine::Behaviour, public MainViewInteractable {
public:
    engine::Ref<MainViewNavigator> navigator;

    void OnInteraction() override;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Start() override;
};

}
