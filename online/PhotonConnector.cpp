/*
 * Drives matchmaking through client callbacks. ConnectToPhoton starts it; joining the lobby sets a
 * flag, and the next room list then triggers the automatic choice of a room, unless the player is
 * to pick from the list. Refused joins move on to another listed room or a new one, and a
 * disconnect falls back to offline mode. The paths end in OnJoinedRoom, which loads the next
 * scene. Busy is checked before a join or creation so that overlapping callbacks do not start a
 * second one.
 */
#include "online/PhotonConnector.h"

#include "engine/core/Runtime.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "core/text/ProfanityCheck.h"
#include "core/text/RoomNameUtility.h"
#include "core/flow/Trans.h"
#include "core/flow/TransDDOL.h"
#include "core/flow/WentOffline.h"

#include "engine/core/Log.h"
#include "engine/net/Client.h"

namespace QuillmoorGames::Stallwend {

namespace {

engine::net::Client& Client() { return engine::net::Client::Current(); }

// Used by both room filters, so a listed room whose name fails these checks is neither shown nor
// joined automatically.
bool CleanName(const std::string& name) {
    return !ProfanityCheck::CheckForProfanityHeavy(name) && !ProfanityCheck::CheckForProfanityHidden(name);
}

}

void PhotonConnector::Awake() {
    Client().autoJoinLobby = true;
    trans = GetComponent<Trans>();
}

RoomType PhotonConnector::TypeToJoin() const {
    auto* router = TransDDOL::Instance();
    return router ? router->RoomTypeToJoin() : RoomType::MAIN;
}

bool PhotonConnector::SoloWanted() const {
    auto* router = TransDDOL::Instance();
    return router && router->lookingForSoloRoom;
}

bool PhotonConnector::ListWanted() const {
    auto* router = TransDDOL::Instance();
    return router && router->ShowRoomList();
}

bool PhotonConnector::Busy() const {
    // The room itself, not the state: in offline mode the state still reads "in room" after
    // the room was left.
    return joined || Client().State() == engine::net::ClientState::Joining || Client().CurrentRoom() != nullptr;
}

void PhotonConnector::ConnectToPhoton() {
    auto& client = Client();
    auto* router = TransDDOL::Instance();
    // An online client has to disconnect first; OnDisconnected then calls GoOffline. Otherwise
    // offline mode can start at once.
    if (router && router->OfflineScene()) {
        if (client.IsConnected() && !client.OfflineMode()) {
            client.Disconnect();
            return;
        }
        GoOffline();
        return;
    }
    client.SetOfflineMode(false);
    if (!client.IsConnected()) {
        client.Connect(gameVersion);
        return;
    }
    if (client.InLobby()) {
        // The lobby's list may have come while the previous scene faded out: act on it now.
        HandleRoomList(client.RoomList());
        ShowListOrJoinRoom();
        return;
    }
    client.JoinLobby();
}

void PhotonConnector::ShowListOrJoinRoom() {
    if (ListWanted() || Busy()) return;
    // A solo request never takes a seat in a shared room: it makes its own at once.
    if (SoloWanted()) {
        CreateSoloRoom();
        return;
    }
    JoinPreviousOrRandomRoom();
}

void PhotonConnector::JoinPreviousOrRandomRoom() {
    if (Busy()) return;
    auto* router = TransDDOL::Instance();
    // The previous room is taken if it is listed, open, has a free seat and has not refused us.
    // Unlike the random choice this accepts the last seat: 11 players out of 12 is still fine.
    if (router && router->PreviousRoomMatchesRoomType()) {
        const std::string& previous = router->PreviousRoom()->Name();
        for (const auto& room : Client().RoomList()) {
            if (room.name != previous || !room.isOpen || room.playerCount >= room.maxPlayers) continue;
            if (refusedRooms.contains(room.name)) continue;
            JoinRoom(room.name);
            return;
        }
    }
    // Several events can lead here during the delay; the flag keeps a single delayed join waiting.
    if (randomJoinPending) return;
    randomJoinPending = true;
    StartCoroutine(JoinRandomRoomAfterDelay(RANDOM_JOIN_DELAY));
}

engine::Routine PhotonConnector::JoinRandomRoomAfterDelay(double delay) {
    co_await engine::WaitForSeconds{delay};
    randomJoinPending = false;
    // The rooms are read after the delay, from the client's list at that moment.
    JoinRandomRoom(TypeToJoin());
}

// Takes the first listed room that passes the filter, in list order, and creates one when none
// does.
void PhotonConnector::JoinRandomRoom(RoomType roomType) {
    if (Busy()) return;
    for (const auto& room : Client().RoomList()) {
        if (!RandomRoomJoinFilter(room, roomType) || refusedRooms.contains(room.name)) continue;
        JoinRoom(room.name);
        return;
    }
    CreateRoom();
}

void PhotonConnector::JoinRoom(const std::string& roomName) {
    if (Busy()) return;
    // Remembered before the call because OnJoinRoomFailed is not told which room refused.
    lastJoinAttempt = roomName;
    if (!Client().JoinRoom(roomName)) {
        // Refused names are skipped from now on, which also ends the mutual calls between JoinRoom
        // and JoinRandomRoom: each immediate refusal leaves one candidate fewer.
        refusedRooms.insert(roomName);
        JoinRandomRoom(TypeToJoin());
    }
}

void PhotonConnector::CreateRoom() { CreateRoomWithFullName(RoomNameUtility::GetRandomRoomName(TypeToJoin())); }

void PhotonConnector::CreateRoom(const std::string& displayName) {
    CreateRoomWithFullName(RoomNameUtility::CreateFullRoomName(displayName, TypeToJoin()));
}

void PhotonConnector::CreateRoomWithFullName(const std::string& fullName) {
    if (Busy()) return;
    engine::net::RoomOptions options;
    options.maxPlayers = TypeToJoin() == RoomType::MAIN ? MAX_PLAYERS_PER_MAIN_ROOM : MAX_PLAYERS_PER_RACE_ROOM;
    options.isVisible = true;
    options.isOpen = true;
    if (!Client().CreateRoom(fullName, options))
        engine::Log::Warning("connector: the service refused to create " + fullName);
}

// One seat, hidden and closed, so others can neither see the room nor enter it.
void PhotonConnector::CreateSoloRoom() {
    if (Busy()) return;
    engine::net::RoomOptions options;
    options.maxPlayers = 1;
    options.isVisible = false;
    options.isOpen = false;
    Client().CreateRoom(RoomNameUtility::GetRandomRoomString(), options);
}

// Does not ask whether the room is open: a closed room with free seats is still listed, and the
// panel leaves out its join button.
bool PhotonConnector::DisplayRoomFilter(const engine::net::RoomInfo& room, RoomType roomType) {
    return room.playerCount < room.maxPlayers && RoomNameUtility::GetRoomType(room.name) == roomType &&
           room.isVisible && CleanName(room.name);
}

// With 12 seats, 9 players pass and 10 do not; with 5 seats the limit is 2 players.
bool PhotonConnector::RandomRoomJoinFilter(const engine::net::RoomInfo& room, RoomType roomType) {
    // A closed room would only refuse the join; the last places are left to players who
    // rejoin or pick the room from the list.
    return room.playerCount < room.maxPlayers - 2 && RoomNameUtility::GetRoomType(room.name) == roomType &&
           room.isVisible && room.isOpen && CleanName(room.name);
}

void PhotonConnector::GoOffline() {
    if (joined) return;
    auto& client = Client();
    // If offline mode is refused, the disconnect brings control back here through OnDisconnected.
    if (!client.SetOfflineMode(true)) {
        client.Disconnect();
        return;
    }
    CreateRoom();
}

void PhotonConnector::OnConnected() {
    if (Client().InLobby()) ShowListOrJoinRoom();
}

void PhotonConnector::OnJoinedLobby() {
    // The lobby's list follows the lobby event; the automatic join waits for it so that it
    // looks at the rooms listed now, not at the list of an earlier visit.
    awaitingLobbyList = true;
}

void PhotonConnector::OnRoomListUpdate(const std::vector<engine::net::RoomInfo>& rooms) {
    if (Busy()) return;
    HandleRoomList(rooms);
    // Only the first list handled after entering the lobby starts the automatic choice; later ones
    // just refresh what is shown.
    if (awaitingLobbyList) {
        awaitingLobbyList = false;
        ShowListOrJoinRoom();
    }
}

void PhotonConnector::HandleRoomList(const std::vector<engine::net::RoomInfo>& rooms) {
    if (SoloWanted()) {
        CreateSoloRoom();
        return;
    }
    const RoomType type = TypeToJoin();
    std::vector<engine::net::RoomInfo> shown;
    for (const auto& room : rooms)
        if (DisplayRoomFilter(room, type)) shown.push_back(room);
    if (!shown.empty()) {
        if (trans) trans->UpdateRoomList(shown);
    } else if (ListWanted()) {
        // The player was to choose from a list, but nothing is left to choose, so a room is
        // created right away.
        CreateRoom();
    }
}

void PhotonConnector::OnConnectFailed(engine::net::DisconnectCause cause) {
    // A solo room (an offline race) plays alike in the offline mode: only a shared room is missed.
    if (!SoloWanted()) runtime().Single<WentOffline>().NoteConnectFailed(cause);
    auto* router = TransDDOL::Instance();
    // A race that is not a free run is switched to GameMode::AI in the stored settings, as other
    // players will not be there.
    if (TypeToJoin() == RoomType::RACE && router && router->raceMode != GameMode::FreeRun)
        runtime().GetPrefs().SetInt(TransDDOL::GAMEMODE_KEY, static_cast<int>(GameMode::AI));
}

void PhotonConnector::OnDisconnected(engine::net::DisconnectCause cause) {
    if (!SoloWanted()) runtime().Single<WentOffline>().NoteLost(cause);
    GoOffline();
}

void PhotonConnector::OnJoinRandomFailed(int, const std::string&) { CreateRoom(); }

void PhotonConnector::OnJoinRoomFailed(int, const std::string&) {
    if (!lastJoinAttempt.empty()) refusedRooms.insert(lastJoinAttempt);
    JoinRandomRoom(TypeToJoin());
}

void PhotonConnector::OnCreateRoomFailed(int code, const std::string& message) {
    ++createAttempts;
    engine::Log::Warning("connector: creating a room failed (" + std::to_string(code) + " " + message + "), attempt " +
                         std::to_string(createAttempts));
    // Failures one and two try again, the third gives up. A retry draws a new random name, so a
    // custom name that failed is not used again.
    if (createAttempts < MAX_CREATE_ATTEMPTS) {
        if (SoloWanted())
            CreateSoloRoom();
        else
            CreateRoom();
        return;
    }
    // Never leave the player in the loading scene: play this scene alone.
    OnConnectFailed(engine::net::DisconnectCause::None);
    Client().Disconnect();
}

void PhotonConnector::OnJoinedRoom() {
    if (joined) return;
    // Nothing here resets this, so Busy stays true and GoOffline does nothing from now on, even if
    // the connection drops while the next scene loads.
    joined = true;
    Client().SetQueuePaused(true);
    if (trans) trans->LoadNextScene();
}

}
