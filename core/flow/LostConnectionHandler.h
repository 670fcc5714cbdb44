#pragma once

#include "engine/core/Behaviour.h"
#include "engine/net/Callbacks.h"

namespace QuillmoorGames::Stallwend {

// In a play scene: a lost connection is rejoined once, unless the server dropped the client
// for its user limit or its own logic; otherwise the main scene continues offline and any
// other scene becomes a race against computer horses.
class LostConnectionHandler : public engine::Behaviour, public engine::net::Callbacks {
public:
    static constexpr int MAX_REJOIN_ATTEMPTS = 1;

    bool rejoin = false;
    int rejoinAttempts = 0;

    void OnConnectFailed(engine::net::DisconnectCause cause) override;
    void OnDisconnected(engine::net::DisconnectCause cause) override;
    void OnJoinedRoom() override;
    void OnJoinRoomFailed(int code, const std::string& message) override;

private:
    static bool CauseAllowsRejoin(engine::net::DisconnectCause cause);
    void HandleDisconnect();
    void SwitchToOffline();
    bool failureReported = false;
    engine::net::DisconnectCause lostCause = engine::net::DisconnectCause::None;
};

}
