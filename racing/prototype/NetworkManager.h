#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/net/Callbacks.h"
#include "engine/net/Client.h"

#include <string>

namespace engine::ui {
class UILabel;
}

namespace RacingScripts {

// A test connector: it joins any room of the rooms service, makes its fixed test room when
// none is open, plays offline when the service cannot be reached, and shows the connection
// state every frame.
class NetworkManager : public engine::Behaviour, public engine::net::Callbacks {
public:
    static constexpr const char* GAME_VERSION = "1.0";
    static constexpr const char* TEST_ROOM = "gufdblbchkx";

    // Where the connection state is shown.
    engine::Ref<engine::ui::UILabel> stateLabel;

    static std::string StateName(engine::net::ClientState state);

    void Start() override;
    void Update() override;
    void OnConnected() override;
    void OnJoinRandomFailed(int code, const std::string& message) override;
    void OnConnectFailed(engine::net::DisconnectCause cause) override;
    void OnDisconnected(engine::net::DisconnectCause cause) override;

private:
    void GoOffline();
    bool connectFailed = false;
};

}
