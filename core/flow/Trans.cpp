/*
 * Dresses the loading view with a fact, a random horse and any save notice, then starts the
 * connector. After that, UpdateRoomList swaps the view for the room list when the router asks for
 * one, and LoadNextScene or LoadHomeScene leaves by way of TransDDOL. A save notice can delay
 * LoadNextScene until its time is up. The navigation setting is borrowed in Awake and returned by
 * RestoreNavigation.
 */
#include "core/flow/Trans.h"

#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "core/tables/DifficultyCurves.h"
#include "core/flow/RoomConnector.h"
#include "core/flow/RoomListPanel.h"
#include "core/flow/RandomFacts.h"
#include "core/flow/SaveRecoveryNotice.h"
#include "core/labels/ShowTerm.h"
#include "core/flow/TransDDOL.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/l10n/LocalizedTerm.h"
#include "engine/prefs/Stores.h"
#include "engine/render/Camera.h"
#include "engine/ui/UILabel.h"

namespace QuillmoorGames::Stallwend {

void Trans::Awake() {
    photonConnector = GetComponent<RoomConnector>();
    if (roomPanel) chooseRoomPanel = roomPanel->GetComponent<RoomListPanel>();
    auto& arrays = runtime().GetArrayPrefs();
    // The player's setting, true when none is stored, is remembered before it is overwritten; the
    // store is written only if navigation was off.
    const bool enabled = arrays.GetBool(STANDARD_NAVIGATION_KEY, true);
    standardNavigationEnabled = enabled;
    if (!enabled) arrays.SetBool(STANDARD_NAVIGATION_KEY, true);
}

void Trans::Start() {
    randomFacts = GetComponent<RandomFacts>();
    transDDOL = TransDDOL::Instance();

    if (randomFacts && !randomFacts->randomFacts.empty() && factsLabel) {
        const auto& facts = randomFacts->randomFacts;
        const int drawn = engine::Random::Current().Range(0, static_cast<int>(facts.size()));
        factsLabel->SetTerm(facts[static_cast<std::size_t>(drawn)]);
    }

    ShowRandomHorse();
    ShowSaveNotice();

    if (loadingParent) loadingParent->SetActive(true);
    if (roomPanel) roomPanel->SetActive(false);
    if (homeButton) homeButton->SetActive(false);
    // Last: the connector may answer at once (a lobby list already known, offline mode).
    if (photonConnector) photonConnector->ConnectToPhoton();
}

// Covers the endings that do not pass through LoadNextScene, such as LoadHomeScene.
void Trans::OnDestroy() { RestoreNavigation(); }

namespace {

engine::GameObject* Parent(engine::GameObject& object) {
    auto* parent = object.transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}

// Shows one of three unlock texts: a VIP horse that is an event reward, a VIP horse with a
// required VIP level, or a horse unlocked by level. With an empty catalogue it returns early,
// displayHorseID_ stays -1 and no horse is spawned.
void Trans::ShowRandomHorse() {
    const auto& catalogue = DifficultyCurves::HorseCurvesDataList();
    if (catalogue.empty()) return;
    auto& random = engine::Random::Current();
    const auto& row = *catalogue[static_cast<std::size_t>(random.Range(0, static_cast<int>(catalogue.size())))];
    displayHorseID_ = row.HorseID;

    // The quest row is the direct parent of its label, the VIP row the grandparent, so moving
    // either label in the scene changes what is shown and hidden here.
    engine::GameObject* questRow = questLevelLabel ? Parent(questLevelLabel->gameObject()) : nullptr;
    engine::GameObject* vipRow = nullptr;
    if (vipLevelLabel)
        if (engine::GameObject* parent = Parent(vipLevelLabel->gameObject())) vipRow = Parent(*parent);
    auto* unlockText = unlockLabel ? unlockLabel->GetComponent<engine::ui::UILabel>() : nullptr;
    if (row.VipHorse) {
        if (row.EventReward) {
            if (unlockLabel) ShowTerm(unlockLabel->gameObject(), "Only available this event");
            SetActive(vipRow, false);
        } else {
            if (vipLevelLabel) vipLevelLabel->SetText(std::to_string(row.VipLevelReq));
            if (unlockLabel) ShowTerm(unlockLabel->gameObject(), "Unlock this Horse at VIP level");
            SetActive(vipRow, true);
        }
        // The size shrinks from its current value, so a second call on the same label would shrink
        // it again; Start calls this once.
        if (unlockText) unlockText->SetFontSize(unlockText->fontSize() - 1);
        SetActive(questRow, false);
    } else {
        if (questLevelLabel) questLevelLabel->SetText(std::to_string(row.LevelUnlocked));
        SetActive(questRow, true);
        SetActive(vipRow, false);
        if (vipLevelParent) vipLevelParent->SetActive(false);
    }

    // Range leaves out its upper bound, so the + 1 lets the last eye be drawn: with 4 wearable
    // values the draw is 0 to 4.
    displayEye_ = static_cast<EyeMaterial>(random.Range(0, NumWearableValues(AccessoryType::EYE) + 1));
    displayAccessory_ = DrawAccessory();
    if (!spawnPoint) return;
    if (auto* spawner = FindObjectOfType<DisplayHorseSpawner>())
        spawner->SpawnDisplayHorse(row, *spawnPoint, displayEye_, displayAccessory_);
}

// The first loading scene after the stores opened a damaged or missing save, or reset the
// protected values; it counts as told once it stood its time, so a game that ends sooner (a
// kill, a quit) tells it again at its next loading screen, of this launch or the next.
void Trans::ShowSaveNotice() {
    if (!saveNoticeLabel) return;
    const std::optional<std::string> notice = SaveRecoveryNotice::Text(runtime());
    saveNoticeLabel->gameObject().SetActive(notice.has_value());
    if (!notice) return;
    saveNoticeLabel->SetText(*notice);
    saveNoticeShown = true;
    // Unscaled time keeps the wait the same length whatever the game's time scale.
    saveNoticeUntil = runtime().GetTime().unscaledTime() + SAVE_NOTICE_SECONDS;
}

// Draws 0 to 7: 0 and 7 mean no accessory, and 1 to 6 pick kinds[r - 1], so 3 picks BODY. The
// value then runs from 1 to the number the kind has, both included.
std::optional<DisplayHorseSpawner::Worn> Trans::DrawAccessory() {
    static constexpr AccessoryType kinds[] = {AccessoryType::HEAD, AccessoryType::MANE, AccessoryType::BODY,
                                             AccessoryType::LEG,  AccessoryType::TAIL, AccessoryType::PARTICLE};
    auto& random = engine::Random::Current();
    const int r = random.Range(0, 8);
    if (r < 1 || r > 6) return std::nullopt;
    const AccessoryType kind = kinds[r - 1];
    const int values = NumWearableValues(kind);
    // A kind with nothing to wear (the body) adds nothing rather than a value it does not have.
    if (values < 1) return std::nullopt;
    return DisplayHorseSpawner::Worn{kind, random.Range(1, values + 1)};
}

void Trans::UpdateRoomList(const std::vector<engine::net::RoomInfo>& rooms) {
    if (!transDDOL) transDDOL = TransDDOL::Instance();
    if (!transDDOL || !transDDOL->ShowRoomList()) return;
    // The view is switched on the first list only; later lists just refresh the panel.
    if (!showingRoomsPanel) {
        SetMainCameraFar(CAMERA_FAR_LISTING);
        if (loadingParent) loadingParent->SetActive(false);
        if (roomPanel) roomPanel->SetActive(true);
        showingRoomsPanel = true;
    }
    if (chooseRoomPanel) chooseRoomPanel->UpdateRoomList(rooms);
    // Every list has its way back to the map: a player who opened the main rooms or the races to
    // look may keep the room they had.
    if (homeButton) homeButton->SetActive(true);
}

bool Trans::HomeButtonShown() const { return homeButton && homeButton->activeSelf(); }

void Trans::Update() {
    if (!showingRoomsPanel || !engine::input::Input::Current().GetKeyDown(BACK_KEY)) return;
    if (auto* router = TransDDOL::Instance()) router->BackKeyAnswered();
    LoadHomeScene();
}

void Trans::HideRoomPanel() {
    SetMainCameraFar(CAMERA_FAR_LOADING);
    if (roomPanel) roomPanel->SetActive(false);
    if (loadingParent) loadingParent->SetActive(true);
    showingRoomsPanel = false;
}

// HideRoomPanel also clears showingRoomsPanel, so Update stops answering the back key while the
// main scene loads.
void Trans::LoadHomeScene() {
    if (showingRoomsPanel) HideRoomPanel();
    if (auto* router = TransDDOL::Instance()) router->LoadMainScene();
}

// Holds the scene until the save notice has had its time. With a notice up until 15, a call at 12
// waits 3 seconds and further calls start no second wait; a call at 16 hands back at once. Without
// a notice saveNoticeUntil is 0, so nothing is held.
void Trans::LoadNextScene() {
    RestoreNavigation();
    const double left = saveNoticeUntil - runtime().GetTime().unscaledTime();
    if (left > 0) {
        if (!handingBack) StartCoroutine(HandBackAfter(left));
        handingBack = true;
        return;
    }
    HandBack();
}

engine::Routine Trans::HandBackAfter(double seconds) {
    co_await engine::WaitForSecondsRealtime{seconds};
    HandBack();
}

// The notice is marked as told only here, after its time, and before the router is asked to leave
// the scene.
void Trans::HandBack() {
    if (saveNoticeShown) SaveRecoveryNotice::Told(runtime());
    saveNoticeShown = false;
    if (auto* router = TransDDOL::Instance()) router->LoadFromTrans();
}

// The reset makes a second call do nothing, as when OnDestroy follows LoadNextScene.
void Trans::RestoreNavigation() {
    if (!standardNavigationEnabled) return;
    runtime().GetArrayPrefs().SetBool(STANDARD_NAVIGATION_KEY, *standardNavigationEnabled);
    standardNavigationEnabled.reset();
}

void Trans::SetMainCameraFar(float far) {
    if (auto* camera = engine::render::Camera::main()) camera->farClipPlane = far;
}

// roomPanel and saveNoticeLabel are not listed; the code tests both before use and runs without
// them.
void Trans::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("spawnPoint", spawnPoint).Need("factsLabel", factsLabel).Need("questLevelLabel", questLevelLabel)
        .Need("vipLevelLabel", vipLevelLabel).Need("vipLevelParent", vipLevelParent).Need("unlockLabel", unlockLabel)
        .Need("loadingParent", loadingParent).Need("homeButton", homeButton);
}

}
