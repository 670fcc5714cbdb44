/*
 * Decides when the XP bar's indicator flashes. Three events, a horse's level change, the camera
 * snapping to a stable and a prize being unlocked, each pick a horse and lead to
 * CheckIfCanActivateFlash, which asks the prize draw and switches the loop on or off.
 */
#include "mainscene/equip/HorseXPFlashController.h"

#include "core/banks/XPandLevelBank.h"
#include "core/bars/IndicatorFlasher.h"
#include "core/hub/OversightModel.h"
#include "mainscene/equip/PendingPrizes.h"
#include "mainscene/stables/Stable.h"
#include "mainscene/stables/StablesCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"

namespace QuillmoorGames::Stallwend::MainScene {

void HorseXPFlashController::Start() {
    flasher = GetComponent<IndicatorFlasher>();
    oversightModel = engine::Object::FindObjectOfType<OversightModel>();
    if (OversightModel* hub = oversightModel.Get()) {
        // Held as a shared pointer, so the bank stays alive as long as this controller does.
        xpBank = hub->SharedXpAndLevelBank();
        levelChanged = xpBank->HorseLevelChanged.Subscribe(
            [this](XPandLevelBank&, const IntIdEventArgs& args) { CheckIfCanActivateFlash(args.ID); });
    }
    if (StablesCamera* camera = stableCamera.Get()) snapped = camera->CameraSnapped.Subscribe([this] { OnCameraSnap(); });
    if (PendingPrizes* prizes = UnlockPrizeController())
        prizeUnlocked = prizes->PrizeUnlocked().Subscribe([this] { OnPrizeUnlocked(); });
    // Comes last, as this first check needs the flasher, the hub and the prize draw found above.
    OnPrizeUnlocked();
}

PendingPrizes* HorseXPFlashController::UnlockPrizeController() {
    // While none has been found, later checks search again.
    if (!unlockPrizeController) unlockPrizeController = engine::Object::FindObjectOfType<PendingPrizes>();
    return unlockPrizeController.Get();
}

void HorseXPFlashController::CheckIfCanActivateFlash(int horseID) {
    PendingPrizes* prizes = UnlockPrizeController();
    // False is passed on as well, and that is what ends a running flash.
    if (IndicatorFlasher* indicator = flasher.Get())
        indicator->ToggleLoopIndicatorFlash(prizes && prizes->CheckForPendingAccessories(horseID));
}

void HorseXPFlashController::OnCameraSnap() {
    const StablesCamera* camera = stableCamera.Get();
    if (const Stable* stable = camera ? camera->NearestStable() : nullptr) CheckIfCanActivateFlash(stable->ID);
}

void HorseXPFlashController::OnPrizeUnlocked() {
    if (const OversightModel* hub = oversightModel.Get()) CheckIfCanActivateFlash(hub->SelectedHorse());
}

void HorseXPFlashController::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("stableCamera", stableCamera);
}

}
