/*
 * Connects on Start unless a connection or offline mode is already there, then lets the callbacks
 * carry on: connecting leads to a random join, and a failed join to creating the room. A failed
 * connection leads to GoOffline instead.
 */
#include "racing/prototype/NetworkManager.h"

#include "engine/net/Client.h"
#include "engine/ui/UILabel.h"

namespace RacingScripts {

using engine::net::Client;
using engine::net::ClientState;

std::string NetworkManager::StateName(ClientState state) {
    switch (state) {
    case ClientState::Disconnected:
        return "Disconnected";
    case ClientState::Connecting:
        return "Connecting";
    case ClientState::Connected:
        return "Connected";
    case ClientState::InLobby:
        return "InLobby";
    case ClientState::Joining:
        return "Joining";
    case ClientState::InRoom:
        return "InRoom";
    }
    // Reached only by a value outside the cases above, which a C++ enum can hold.
    return "Unknown";
}

void NetworkManager::Start() {
    Client& client = Client::Current();
    if (client.IsConnected() || client.OfflineMode()) return;
    client.Connect(GAME_VERSION);
}

void NetworkManager::Update() {
    if (auto* label = stateLabel.Get()) label->SetText(StateName(Client::Current().State()));
}

void NetworkManager::OnConnected() { Client::Current().JoinRandomRoom(); }

void NetworkManager::OnJoinRandomFailed(int, const std::string&) { Client::Current().CreateRoom(TEST_ROOM); }

void NetworkManager::OnConnectFailed(engine::net::DisconnectCause) {
    connectFailed = true;
    GoOffline();
}

void NetworkManager::OnDisconnected(engine::net::DisconnectCause) {
    // The offline mode can be set only once the client is down, which may come just after.
    if (connectFailed) GoOffline();
}

void NetworkManager::GoOffline() {
    Client& client = Client::Current();
    // If the client is not down yet, this returns with connectFailed still set, so OnDisconnected
    // tries again. Clearing the flag on success keeps a later ordinary disconnect from switching
    // to offline play.
    if (client.OfflineMode() || client.State() != ClientState::Disconnected) return;
    client.SetOfflineMode(true);
    connectFailed = false;
}

}
