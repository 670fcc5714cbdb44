#pragma once

#include "core/common/IntIdEventArgs.h"
#include "core/hub/OversightModel.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <optional>
#include <string>
#include <vector>

namespace engine::device {
class TouchCameraController;
}

namespace QuillmoorGames::Stallwend {
class XPandLevelBank;
}

namespace QuillmoorGames::Stallwend::MainScene {

class UIOverlayDisplayer;

// The three fenced areas of the main map: each opens at its player level, or earlier for gems
// for players of offer test group 1, and stays open (a protected flag). Until then a locked-area
// overlay stands over each of its label points. Opening removes the fence and, for the first two,
// widens the map camera's bounds. While the intro story plays every area is open, unrecorded.
class AreaUnlockController : public engine::Behaviour {
public:
    static constexpr const char* HIGH_GROUND_KEY = OversightModel::HIGH_GROUND_UNLOCKED_KEY;
    static constexpr const char* BEACH_KEY = "BeachUnlocked";
    static constexpr const char* CAVE_KEY = "CaveUnlocked";
    static constexpr const char* OFFER_TEST_KEY = "OfferTest";
    static constexpr const char* NOT_ENOUGH_GEMS_TERM = "InfoLabel_NotEnoughGems";

    // Set on the scene object.
    engine::Ref<engine::GameObject> highGroundFences, beachFences, caveFences;
    std::vector<engine::Ref<engine::Transform>> highGroundLabels, beachLabels, caveLabels;
    engine::Ref<engine::device::TouchCameraController> mtCamera;
    engine::Ref<UIOverlayDisplayer> uiOverlayDisplayer;
    std::string areaLockedOverlayPrefab;
    // (x top, y bottom) and (x left, y right).
    engine::Vector2 HighGroundTopBottomBounds, HighGroundLeftRightBounds, BeachTopBottomBounds, BeachLeftRightBounds;
    engine::Ref<OversightModel> oversightModel;

    // The overlays made for each area; absent until the area's overlays are spawned.
    using Overlays = std::optional<std::vector<engine::Ref<engine::GameObject>>>;
    Overlays jumpAreaOverlays, beachOverlays;
    Overlays caveOverlays = std::vector<engine::Ref<engine::GameObject>>{};

    void BuyArea(const std::string& areaName);
    void UnlockArea(const std::string& areaName);
    void UnlockHighGround(bool canSave);
    void UnlockBeach(bool canSave);
    void UnlockCave(bool canSave);
    void CheckUnlockedAreas(int currentPlayerLevel);
    void SpawnLockedOverlays(int currentPlayerLevel);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Start() override;

private:
    Overlays SpawnOverlays(const std::vector<engine::Ref<engine::Transform>>& points, const std::string& areaName,
                           int level);
    void Open(engine::Ref<engine::GameObject>& fences, const engine::Vector2* topBottom,
              const engine::Vector2* leftRight, const char* key, bool canSave, Overlays& overlays);
    bool Stored(const char* key) const;
    bool OfferTestGroup() const;

    engine::Subscription levelChanged;
};

}
