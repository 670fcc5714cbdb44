/*
 * Runs a loading screen that can turn into a room list. Start connects to Photon and shows the
 * loading view with a random fact; UpdateRoomList swaps that view for the room panel when a list
 * arrives and TransDDOL wants it shown. Awake saves the standard navigation setting and forces it
 * on, and RestoreNavigation puts the saved value back, from LoadNextScene or at the latest from
 * OnDestroy. Leaving goes through TransDDOL, which does the loading.
 */
#include "core/Trans.h"

#include "engine/core/Runtime.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "core/IRoomConnector.h"
#include "core/RandomFacts.h"
#include "core/TransDDOL.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/l10n/LocalizedTerm.h"
#include "engine/render/Camera.h"

namespace QuillmoorGames::Stallwend {

void Trans::Awake() {
    photonConnector = GetComponent<IRoomConnector>();
    if (roomPanel) chooseRoomPanel = roomPanel->GetComponent<IRoomListPanel>();
    auto& arrays = engine::Runtime::Current().GetArrayPrefs();
    const bool enabled = arrays.GetBool(STANDARD_NAVIGATION_KEY, true);
    // Kept before the overwrite below, so that a stored false can be put back later.
    standardNavigationEnabled = enabled;
    if (!enabled) arrays.SetBool(STANDARD_NAVIGATION_KEY, true);
}

void Trans::Start() {
    randomFacts = GetComponent<RandomFacts>();
    transDDOL = TransDDOL::Instance();
    if (photonConnector) photonConnector->ConnectToPhoton();

    if (randomFacts && !randomFacts->randomFacts.empty() && factsLabel) {
        const auto& facts = randomFacts->randomFacts;
        factsLabel->SetTerm(facts[static_cast<std::size_t>(engine::Random::Current().Range(0, static_cast<int>(facts.size())))]);
    }

    if (loadingParent) loadingParent->SetActive(true);
    if (roomPanel) roomPanel->SetActive(false);
    if (homeButton) homeButton->SetActive(false);
}

void Trans::OnDestroy() { RestoreNavigation(); }

void Trans::UpdateRoomList(const std::vector<engine::net::RoomInfo>& rooms) {
    // A list may arrive while the pointer is still null, for instance before Start has run.
    if (!transDDOL) transDDOL = TransDDOL::Instance();
    if (!transDDOL || !transDDOL->ShowRoomList()) return;
    // The swap happens on the first list only; later lists just refresh the entries and the home
    // button until HideRoomPanel clears the flag.
    if (!showingRoomsPanel) {
        SetMainCameraFar(CAMERA_FAR_LISTING);
        if (loadingParent) loadingParent->SetActive(false);
        if (roomPanel) roomPanel->SetActive(true);
        showingRoomsPanel = true;
    }
    if (chooseRoomPanel) chooseRoomPanel->UpdateRoomList(rooms);
    const bool onlineRace = transDDOL->RoomTypeToJoin() == RoomType::RACE && transDDOL->raceMode == GameMode::Network;
    if (homeButton) homeButton->SetActive(onlineRace);
}

bool Trans::HomeButtonShown() const { return homeButton && homeButton->activeSelf(); }

void Trans::HideRoomPanel() {
    SetMainCameraFar(CAMERA_FAR_LOADING);
    if (roomPanel) roomPanel->SetActive(false);
    if (loadingParent) loadingParent->SetActive(true);
    showingRoomsPanel = false;
}

void Trans::LoadHomeScene() {
    // Navigation is not restored here; that is left to OnDestroy.
    if (showingRoomsPanel) HideRoomPanel();
    if (auto* router = TransDDOL::Instance()) router->LoadMainScene();
}

void Trans::LoadNextScene() {
    RestoreNavigation();
    if (auto* router = TransDDOL::Instance()) router->LoadFromTrans();
}

void Trans::RestoreNavigation() {
    // The optional doubles as a done flag: it is empty after the first restore, so OnDestroy
    // following LoadNextScene does not write the old value over a newer one.
    if (!standardNavigationEnabled) return;
    engine::Runtime::Scope scope(runtime());
    engine::Runtime::Current().GetArrayPrefs().SetBool(STANDARD_NAVIGATION_KEY, *standardNavigationEnabled);
    standardNavigationEnabled.reset();
}

void Trans::SetMainCameraFar(float far) {
    if (auto* camera = engine::render::Camera::main()) camera->farClipPlane = far;
}

}
