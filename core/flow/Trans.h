#pragma once

#include "core/flow/DisplayHorseSpawner.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/net/Types.h"

#include <optional>
#include <vector>

namespace engine::ui {
class UILabel;
}
namespace engine::l10n {
class LocalizedTerm;
}

namespace QuillmoorGames::Stallwend {

class RoomConnector;
class RoomListPanel;
class RandomFacts;
class TransDDOL;

// The loading scene: starts the connector, shows a fact while the player waits, offers the
// room list when the router asked for one (with Home, which the back key answers too), and
// hands back to the router once a room is joined. It turns on tap navigation while it shows
// and always gives the player's own setting back, whichever way the scene ends.
class Trans : public engine::Behaviour {
public:
    static constexpr const char* STANDARD_NAVIGATION_KEY = "standardNavigationActive";
    static constexpr const char* BACK_KEY = "escape";
    static constexpr float CAMERA_FAR_LISTING = 2.0f;
    static constexpr float CAMERA_FAR_LOADING = 20.0f;
    // How long the loading view stays up at least once it tells of a damaged or missing save,
    // so that the player can read it (an offline load hands back within a second).
    static constexpr double SAVE_NOTICE_SECONDS = 5.0;

    engine::Ref<engine::Transform> spawnPoint;
    engine::Ref<engine::l10n::LocalizedTerm> factsLabel;
    engine::Ref<engine::ui::UILabel> questLevelLabel;
    engine::Ref<engine::ui::UILabel> vipLevelLabel;
    engine::Ref<engine::GameObject> vipLevelParent;
    engine::Ref<engine::l10n::LocalizedTerm> unlockLabel;
    engine::Ref<engine::GameObject> loadingParent;
    engine::Ref<engine::GameObject> homeButton;
    engine::Ref<engine::GameObject> roomPanel;
    // Where the loading view tells the player that a damaged or missing save was restored or
    // started afresh, or that the protected values were reset.
    engine::Ref<engine::ui::UILabel> saveNoticeLabel;
    bool showingRoomsPanel = false;

    void LoadNextScene();
    void UpdateRoomList(const std::vector<engine::net::RoomInfo>& rooms);
    void HideRoomPanel();
    void LoadHomeScene();
    bool HomeButtonShown() const;

    // The catalogue row shown while loading and how its display horse was dressed.
    int displayHorseID() const { return displayHorseID_; }
    EyeMaterial displayEye() const { return displayEye_; }
    const std::optional<DisplayHorseSpawner::Worn>& displayAccessory() const { return displayAccessory_; }
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowRandomHorse();
    void ShowSaveNotice();
    engine::Routine HandBackAfter(double seconds);
    // Hands back to the router, the save notice told.
    void HandBack();
    static std::optional<DisplayHorseSpawner::Worn> DrawAccessory();
    void RestoreNavigation();
    static void SetMainCameraFar(float far);

    RoomConnector* photonConnector = nullptr;
    RoomListPanel* chooseRoomPanel = nullptr;
    RandomFacts* randomFacts = nullptr;
    TransDDOL* transDDOL = nullptr;
    std::optional<bool> standardNavigationEnabled;
    // Unscaled time until which the save notice holds the loading view up.
    double saveNoticeUntil = 0.0;
    // The save notice is up and not yet told.
    bool saveNoticeShown = false;
    bool handingBack = false;
    int displayHorseID_ = -1;
    EyeMaterial displayEye_ = EyeMaterial::Eye1;
    std::optional<DisplayHorseSpawner::Worn> displayAccessory_;
};

}
