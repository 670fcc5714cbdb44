/*
 * Ends the follow view from a room callback: Start looks up the shell, and a leaving player counts
 * only if its actor number is the followed one's.
 */
#include "mainscene/follow/FollowController.h"

#include "mainscene/follow/FollowViewShell.h"

namespace QuillmoorGames::Stallwend::MainScene {

void FollowController::Start() {
    followingPlayer = false;
    mainUI = FindObjectOfType<FollowViewShell>();
}

void FollowController::OnPlayerLeftRoom(const engine::net::PlayerPtr& player) {
    if (!followingPlayer || !player || !playerBeingFollowed) return;
    if (player->ActorNumber() != playerBeingFollowed->ActorNumber()) return;
    if (auto* shell = mainUI.Get()) shell->CloseHorseFollowView();
}

}
