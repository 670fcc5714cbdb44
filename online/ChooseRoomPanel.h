#pragma once

#include "core/flow/RoomListPanel.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine::ui {
class UIGrid;
class UIInputField;
}

namespace QuillmoorGames::Stallwend {

class PhotonConnector;
class Trans;

// The loading scene's room list: one row per offered room (name, head count, a join button
// while the room is open and not full) and the creation of a room under a custom name.
class ChooseRoomPanel : public engine::Behaviour, public RoomListPanel {
public:
    static constexpr const char* ROOM_NAME_BAN_KEY = "RoomNameBan";
    static constexpr int MAX_ROOM_NAME_LENGTH = 30;
    static constexpr const char* ROOM_ROW_TEMPLATE = "RoomRow";

    engine::Ref<engine::ui::UIInputField> roomNameInput;
    engine::Ref<engine::GameObject> createRoomButton;
    engine::Ref<engine::ui::UIGrid> roomListGrid;
    std::string roomRowPrefab = ROOM_ROW_TEMPLATE;
    bool customRoomNameBan = false;

    void UpdateRoomList(const std::vector<engine::net::RoomInfo>& rooms) override;
    void CreateRoom();
    void JoinRoom(const engine::net::RoomInfo& room);
    void DisableRoomNameInput();
    const std::string& defaultRoomName() const { return defaultText; }

    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
    // Set up when first shown, so that a list handed over at once is not cleared after it.
    void Awake() override;

private:
    void RemoveRows();
    void Find();

    PhotonConnector* photonConnector = nullptr;
    Trans* trans = nullptr;
    std::string defaultText;
};

}
