#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/net/Callbacks.h"

namespace QuillmoorGames::Stallwend::MainScene {

class FollowViewShell;

// Closes the follow view when the player whose horse it shows leaves the room. The main view
// sets which player that is when it opens and closes the view.
class FollowController : public engine::Behaviour, public engine::net::Callbacks {
public:
    bool followingPlayer = false;
    engine::net::PlayerPtr playerBeingFollowed;
    engine::Ref<FollowViewShell> mainUI;

    void Start() override;
    void OnPlayerLeftRoom(const engine::net::PlayerPtr& player) override;
};

}
