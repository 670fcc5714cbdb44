/*
 * Shows a finger dragging an apple while the player readies up for a race, as long as the horse
 * can take energy and there are apples. Start removes the object for players past the guided
 * levels; otherwise it listens to the two race states and to the energy bank and makes the arrow.
 * The readying state shows the hint, and the countdown or an energy change can hide it.
 */
#include "onboarding/hints/RaceFeedGuide.h"

#include "onboarding/arrow/PointingArrow.h"

#include "core/banks/EnergyBank.h"
#include "core/banks/XPandLevelBank.h"
#include "core/common/IntIdEventArgs.h"
#include "core/hub/OversightModel.h"
#include "horses/feeding/FoodBank.h"
#include "racing/states/StateRaceCountdown.h"
#include "racing/states/StateReadyingUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"

namespace {
const engine::Vector3 DRAG_FROM{-0.5f, -0.7f, 0.0f};
const engine::Vector3 DRAG_TO{-0.4f, -0.4f, 0.0f};
}

void RaceFeedGuide::Start() {
    auto* hub = oversightModel.Get();
    if (!hub || hub->XpAndLevelBank().PlayerLevel() > LAST_GUIDED_LEVEL) {
        Destroy(&gameObject());
        return;
    }
    if (auto* readying = readyUpState.Get()) Listen(readying->Started, [this] { TryShowFingerDrag(); });
    if (auto* countdown = raceCountdownState.Get()) Listen(countdown->Started, [this] { HideFingerDrag(); });
    Listen(hub->EnergyBank().EnergyValueChanged,
           [this](QuillmoorGames::Stallwend::EnergyBank&, const QuillmoorGames::Stallwend::IntIdEventArgs&) { OnEnergyChanged(); });
    // The handlers above are in place before the arrow exists, and with no prefab it stays null,
    // so both show and hide check for it.
    if (!arrowPrefab.empty())
        if (engine::GameObject* made = Instantiate(arrowPrefab, uiRoot.Get()))
            pointingArrow = made->GetComponentInChildren<PointingArrow>(true);
}

bool RaceFeedGuide::HorseFull() const {
    auto* hub = oversightModel.Get();
    // Without a hub the horse counts as full, which keeps the hint from showing.
    if (!hub) return true;
    auto& energy = hub->EnergyBank();
    // The maximum depends on the player's level. Energy equal to or above it counts as full.
    return energy.GetHorseEnergy(hub->SelectedHorse()) >= energy.GetMaxEnergy(hub->XpAndLevelBank().PlayerLevel());
}

bool RaceFeedGuide::HasApples() const {
    auto* hub = oversightModel.Get();
    auto* food = hub ? hub->Model<QuillmoorGames::Stallwend::FoodBank>() : nullptr;
    return food && food->GetAmountOfFoodType(QuillmoorGames::Stallwend::FoodType::APPLE) > 0;
}

void RaceFeedGuide::TryShowFingerDrag() {
    auto* arrow = pointingArrow.Get();
    // A full horse only stops a new hint from starting; OnEnergyChanged hides one that is already
    // playing.
    if (!arrow || HorseFull()) return;
    if (!HasApples()) {
        HideFingerDrag();
        return;
    }
    arrow->Activate();
    arrow->ChangeSprite(APPLE_SPRITE);
    auto* root = uiRoot.Get();
    const engine::Vector3 centre = root ? root->position() : engine::Vector3{};
    // The offsets are added to the root's position: with the centre at (2, 1, 0) the finger moves
    // from (1.5, 0.3, 0) to (1.6, 0.6, 0). Without a root the offsets are used as positions.
    arrow->PerformDragAnimation(centre + DRAG_FROM, centre + DRAG_TO, engine::Vector3::up);
}

void RaceFeedGuide::HideFingerDrag() {
    if (auto* arrow = pointingArrow.Get(); arrow && arrow->active) arrow->Deactivate();
}

void RaceFeedGuide::OnEnergyChanged() {
    // Feeding can fill the horse or use up the last apple, and either one makes the hint
    // pointless. If neither holds, the animation goes on.
    if (HorseFull() || !HasApples()) HideFingerDrag();
}

void RaceFeedGuide::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("oversightModel", oversightModel).Need("feedUI", feedUI).Need("readyUpState", readyUpState)
        .Need("raceCountdownState", raceCountdownState).NeedTemplate("arrowPrefab", arrowPrefab)
        .Need("uiRoot", uiRoot);
}
