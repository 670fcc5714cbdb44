/*
 * Opens the map's fenced areas and manages the overlays that stand over them until then. Start
 * either opens everything for the story, or spawns overlays and then checks which areas the
 * player's level or a stored flag opens. Later level changes and gem purchases go through the same
 * unlock methods. These end in Open, which takes down the fence, sets the camera's bounds where
 * the area has some, writes the flag and removes the overlays.
 */
#include "mainscene/areas/AreaUnlockController.h"

#include "core/flow/ProfileMode.h"
#include "core/banks/XPandLevelBank.h"
#include "core/hub/OversightModel.h"
#include "core/sound/SoundManager.h"
#include "core/tables/DifficultyCurves.h"
#include "mainscene/areas/AreaLockedOverlay.h"
#include "mainscene/follow/UIOverlayDisplayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/device/TouchCameraController.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFollowTarget.h"

namespace QuillmoorGames::Stallwend::MainScene {

namespace {

using DC = DifficultyCurves;
// High ground, beach and cave take entries 0, 1 and 2 of the name table; reordering it would put
// another area's name and price on their overlays.
const std::string JUMP_ARENA(DC::AreaNames[0]), MEREVALE_COVE(DC::AreaNames[1]), MYSTIC_CAVE(DC::AreaNames[2]);

int Cost(const std::string& area) {
    const auto found = DC::AreaCosts.find(area);
    return found == DC::AreaCosts.end() ? 0 : found->second;
}

}

void AreaUnlockController::Start() {
    auto& plain = runtime().GetPrefs();
    // A profile with no stored mode counts as still in the story. Returning here also means that
    // no overlays are spawned and level changes are not followed.
    if (const auto mode = ProfileModeKey::Read(plain); !mode || *mode == ProfileMode::Story) {
        UnlockHighGround(false);
        UnlockBeach(false);
        UnlockCave(false);
        return;
    }
    if (!oversightModel) oversightModel = FindObjectOfType<OversightModel>();
    auto* hub = oversightModel.Get();
    if (!hub) {
        engine::Log::Error("AreaUnlockController: no hub in the scene; the areas stay as placed");
        return;
    }
    XPandLevelBank& levels = hub->XpAndLevelBank();
    levelChanged = levels.PlayerLevelChanged.Subscribe(
        [this](XPandLevelBank&, const IntIdEventArgs& level) { CheckUnlockedAreas(level.ID); });
    // Overlays come before the check, which removes the ones not needed. With an unlock level of
    // 5, a player at level 3 who bought the area gets overlays here and loses them in the next
    // call; the other way round they would stay over an open area.
    SpawnLockedOverlays(levels.PlayerLevel());
    CheckUnlockedAreas(levels.PlayerLevel());
}

void AreaUnlockController::SpawnLockedOverlays(int level) {
    if (level < DC::HighGroundUnlockLevel || !Stored(HIGH_GROUND_KEY))
        jumpAreaOverlays = SpawnOverlays(highGroundLabels, JUMP_ARENA, DC::HighGroundUnlockLevel);
    if (level < DC::BeachUnlockLevel || !Stored(BEACH_KEY))
        beachOverlays = SpawnOverlays(beachLabels, MEREVALE_COVE, DC::BeachUnlockLevel);
    // The same test as the two above, turned round: for whole levels, level > N - 1 means level >=
    // N.
    if (!(level > DC::CaveUnlockLevel - 1 && Stored(CAVE_KEY)))
        caveOverlays = SpawnOverlays(caveLabels, MYSTIC_CAVE, DC::CaveUnlockLevel);
}

AreaUnlockController::Overlays AreaUnlockController::SpawnOverlays(
    const std::vector<engine::Ref<engine::Transform>>& points, const std::string& areaName, int level) {
    std::vector<engine::Ref<engine::GameObject>> made;
    auto* displayer = uiOverlayDisplayer.Get();
    const bool canBuy = OfferTestGroup();
    for (const auto& point : points) {
        engine::Transform* at = point.Get();
        if (!at || !displayer) continue;
        engine::ui::UIFollowTarget* overlay = displayer->SpawnUIOverlayForTransform(*at, areaLockedOverlayPrefab);
        if (!overlay) continue;
        if (auto* labels = overlay->gameObject().GetComponentInChildren<AreaLockedOverlay>(true)) {
            labels->SetLabels(areaName, level, Cost(areaName), canBuy);
            if (canBuy)
                if (auto* button = labels->unlockButton.Get()) {
                    button->gameObject().SetActive(true);
                    // The click handler tests a Ref instead of using a bare this, so a click after
                    // the controller is gone does nothing.
                    engine::Ref<AreaUnlockController> self(this);
                    button->onClick.Add([self, areaName] {
                        if (self) self->BuyArea(areaName);
                    });
                }
        }
        // Recorded even when no AreaLockedOverlay was found in it, so that Open can still remove
        // it.
        made.emplace_back(&overlay->gameObject());
    }
    return made;
}

void AreaUnlockController::CheckUnlockedAreas(int level) {
    // High ground goes before the beach because both set the camera's bounds and the later call
    // stands.
    if (level > DC::HighGroundUnlockLevel - 1 || Stored(HIGH_GROUND_KEY)) UnlockHighGround(true);
    if (level > DC::BeachUnlockLevel - 1 || Stored(BEACH_KEY)) UnlockBeach(true);
    if (level > DC::CaveUnlockLevel - 1 || Stored(CAVE_KEY)) UnlockCave(true);
}

void AreaUnlockController::BuyArea(const std::string& areaName) {
    // Cost gives 0 for an unknown name, which would pass the gem check below, so such names are
    // turned away first.
    if (!DC::AreaCosts.contains(areaName)) {
        engine::Log::Error("AreaUnlockController: no area \"" + areaName + "\" to buy; nothing is spent");
        return;
    }
    auto* hub = oversightModel.Get();
    if (!hub) return;
    const int price = Cost(areaName);
    // Having exactly the price is enough: at 190 gems, a total of 190 buys and 189 brings up the
    // gem offer.
    if (hub->CurrencyBank().GemsTotal() < price) {
        hub->ShowInfo(NOT_ENOUGH_GEMS_TERM);
        hub->ShowGemIAP();
        return;
    }
    UnlockArea(areaName);
    if (auto* sound = SoundManager::Instance()) sound->PlaySpendGems();
    hub->UseGems(price);
}

void AreaUnlockController::UnlockArea(const std::string& areaName) {
    if (areaName == JUMP_ARENA)
        UnlockHighGround(true);
    else if (areaName == MEREVALE_COVE)
        UnlockBeach(true);
    else if (areaName == MYSTIC_CAVE)
        UnlockCave(true);
    else
        engine::Log::Error("No such area to unlock... check name");
}

void AreaUnlockController::UnlockHighGround(bool canSave) {
    Open(highGroundFences, &HighGroundTopBottomBounds, &HighGroundLeftRightBounds, HIGH_GROUND_KEY, canSave,
         jumpAreaOverlays);
}

void AreaUnlockController::UnlockBeach(bool canSave) {
    Open(beachFences, &BeachTopBottomBounds, &BeachLeftRightBounds, BEACH_KEY, canSave, beachOverlays);
}

// Null bounds make Open leave the camera as it is.
void AreaUnlockController::UnlockCave(bool canSave) { Open(caveFences, nullptr, nullptr, CAVE_KEY, canSave, caveOverlays); }

void AreaUnlockController::Open(engine::Ref<engine::GameObject>& fences, const engine::Vector2* topBottom,
                                const engine::Vector2* leftRight, const char* key, bool canSave, Overlays& overlays) {
    if (auto* fence = fences.Get()) Destroy(fence);
    if (topBottom && leftRight)
        if (auto* camera = mtCamera.Get()) {
            // Top/bottom (40, -10) with left/right (-30, 25) gives a minimum of (-30, -10) and a
            // maximum of (25, 40).
            camera->boundaryMin = {leftRight->x, topBottom->y};
            camera->boundaryMax = {leftRight->y, topBottom->x};
        }
    // The flag is always written, so opening with canSave false stores false.
    runtime().GetProtectedPrefs().SetBool(key, canSave);
    if (!overlays) return;
    for (const auto& overlay : *overlays)
        if (auto* object = overlay.Get()) {
            if (auto* displayer = uiOverlayDisplayer.Get())
                displayer->DestroyUIOverlay(object->GetComponent<engine::ui::UIFollowTarget>());
            else
                Destroy(object);
        }
    // Emptied but still present, so opening the area again finds no overlay to remove.
    overlays->clear();
}

bool AreaUnlockController::Stored(const char* key) const { return runtime().GetProtectedPrefs().GetBool(key, false); }

bool AreaUnlockController::OfferTestGroup() const { return runtime().GetProtectedPrefs().GetInt(OFFER_TEST_KEY, 0) == 1; }

void AreaUnlockController::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("highGroundFences", highGroundFences).Need("beachFences", beachFences).Need("caveFences", caveFences)
        .Need("highGroundLabels", highGroundLabels).Need("beachLabels", beachLabels).Need("caveLabels", caveLabels)
        .NeedTemplate("areaLockedOverlayPrefab", areaLockedOverlayPrefab);
}

}
