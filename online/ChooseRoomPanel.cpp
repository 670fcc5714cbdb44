/*
 * Fills the room list and turns the player's choice into a call on the connector. UpdateRoomList
 * rebuilds the rows from scratch, and a row's button leads to JoinRoom; CreateRoom checks the
 * typed name first and passes it on only if it is accepted. Both paths then hide the panel through
 * Trans. A name refused for heavy or hidden profanity sets a stored ban, after which rooms are
 * created under a random default name.
 */
#include "online/ChooseRoomPanel.h"

#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "core/labels/InfoDisplay.h"
#include "core/text/ProfanityCheck.h"
#include "core/text/RoomNameUtility.h"
#include "core/labels/ShowTerm.h"
#include "core/flow/Trans.h"
#include "online/PhotonConnector.h"

#include "engine/core/GameObject.h"
#include "engine/l10n/Localization.h"
#include "engine/l10n/LocalizedTerm.h"
#include "engine/l10n/LocalizedTermParameters.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInputField.h"
#include "engine/text/Utf8.h"

namespace QuillmoorGames::Stallwend {

void ChooseRoomPanel::Awake() {
    defaultText = RoomNameUtility::GetRandomDisplayName();
    if (roomNameInput) {
        // The default is filled in before the change handler is added, so this first value does
        // not trigger it.
        roomNameInput->SetValue(defaultText);
        roomNameInput->placeholder = defaultText;
        // A refusal of the name typed before no longer answers the name on the screen.
        roomNameInput->onChange.Add([] { DropInfoToast(); });
    }
    Find();
    customRoomNameBan = runtime().GetProtectedPrefs().GetBool(ROOM_NAME_BAN_KEY, false);
    RemoveRows();
}

void ChooseRoomPanel::Find() {
    if (!photonConnector) photonConnector = FindObjectOfType<PhotonConnector>();
    if (!trans) trans = FindObjectOfType<Trans>();
}

// Rows are collected before they are detached, because detaching shifts the child indices: with
// three rows, removing index 0 moves the next one to 0 and a counting loop would skip it.
// Detaching and hiding come before Destroy so that the grid no longer counts the old rows when it
// is laid out again.
void ChooseRoomPanel::RemoveRows() {
    if (!roomListGrid) return;
    auto& grid = roomListGrid->transform();
    std::vector<engine::GameObject*> rows;
    for (int i = 0; i < grid.childCount(); ++i) rows.push_back(&grid.GetChild(i)->gameObject());
    for (auto* row : rows) {
        row->transform().SetParent(nullptr);
        row->SetActive(false);
        Destroy(row);
    }
}

void ChooseRoomPanel::UpdateRoomList(const std::vector<engine::net::RoomInfo>& rooms) {
    Find();
    if (customRoomNameBan) DisableRoomNameInput();
    RemoveRows();
    if (!roomListGrid) return;
    auto& localization = runtime().Single<engine::l10n::Localization>();
    for (const auto& room : rooms) {
        engine::GameObject* row = Instantiate(roomRowPrefab, &roomListGrid->transform());
        // The code below reads children 0, 1 and 2, so a template with fewer is skipped.
        if (!row || row->transform().childCount() < 3) {
            engine::Log::Warning("room list: the row template " + roomRowPrefab + " needs a name, a count and a button");
            continue;
        }
        auto& nameLabel = row->transform().GetChild(0)->gameObject();
        const std::string display = RoomNameUtility::GetDisplayRoomName(room.name);
        // A display name that is itself a localization term is shown translated; other names
        // appear as they are.
        if (localization.HasTerm(display))
            ShowTerm(nameLabel, display);
        else
            ShowText(nameLabel, display);

        auto& countLabel = row->transform().GetChild(1)->gameObject();
        auto* parameters = countLabel.GetComponent<engine::l10n::LocalizedTermParameters>();
        if (!parameters) parameters = &countLabel.AddComponent<engine::l10n::LocalizedTermParameters>();
        parameters->SetParameterValue("Room_PlayerCount", std::to_string(room.playerCount), false);
        parameters->SetParameterValue("Room_MaxPlayers", std::to_string(room.maxPlayers), false);
        ShowTerm(countLabel, "Room_Players");

        auto& joinObject = row->transform().GetChild(2)->gameObject();
        if (room.playerCount < room.maxPlayers && room.isOpen) {
            if (auto* button = joinObject.GetComponent<engine::ui::UIButton>()) {
                // The click comes later, so the handler keeps its own copy of the room and a
                // reference it can test in case the panel is gone.
                engine::Ref<ChooseRoomPanel> self(this);
                button->onClick.Add([self, room] {
                    if (self) self->JoinRoom(room);
                });
            }
        } else {
            joinObject.SetActive(false);
        }
    }
    roomListGrid->Reposition();
}

void ChooseRoomPanel::JoinRoom(const engine::net::RoomInfo& room) {
    Find();
    if (photonConnector) photonConnector->JoinRoom(room.name);
    if (trans) trans->HideRoomPanel();
}

void ChooseRoomPanel::DisableRoomNameInput() {
    if (roomNameInput) roomNameInput->SetEnabled(false);
}

void ChooseRoomPanel::CreateRoom() {
    Find();
    // With the input disabled by a ban the default name is used, so a banned player can still
    // create a room.
    std::string text = roomNameInput && roomNameInput->enabled() ? roomNameInput->value() : defaultText;
    if (text.find_first_not_of(" \t\r\n\f\v") == std::string::npos) text = defaultText;
    text = ProfanityCheck::ReplaceWhitespace(text);
    // This refusal is lasting: the ban is stored and read again in Awake. The new default is put
    // in the field, but no room is made until the player asks again.
    if (ProfanityCheck::CheckForProfanityHeavy(text) || ProfanityCheck::CheckForProfanityHidden(text)) {
        DisableRoomNameInput();
        defaultText = RoomNameUtility::GetRandomDisplayName();
        if (roomNameInput) {
            roomNameInput->SetValue(defaultText);
            roomNameInput->placeholder = defaultText;
        }
        customRoomNameBan = true;
        runtime().GetProtectedPrefs().SetBool(ROOM_NAME_BAN_KEY, true);
        // Shown after SetValue, since a change of the field runs the handler that drops the toast.
        ShowInfoToast("InfoLabel_Profanity");
        return;
    }
    // A milder refusal: this name is rejected, but the input stays usable and no ban is stored.
    if (ProfanityCheck::CheckForProfanity_Forgiven(text)) {
        ShowForgivenRefusal(text);
        return;
    }
    // Counts decoded characters, not bytes: 30 two-byte letters take 60 bytes and still pass,
    // while 31 are refused.
    if (engine::Utf8::Decode(text).size() > static_cast<std::size_t>(MAX_ROOM_NAME_LENGTH)) {
        ShowInfoToast("InfoLabel_NameTooLong");
        return;
    }
    DropInfoToast();
    if (photonConnector) photonConnector->CreateRoom(text);
    if (trans) trans->HideRoomPanel();
}

void ChooseRoomPanel::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("roomNameInput", roomNameInput).Need("createRoomButton", createRoomButton)
        .Need("roomListGrid", roomListGrid).NeedTemplate("roomRowPrefab", roomRowPrefab);
}

}
