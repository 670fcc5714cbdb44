#pragma once

#include "core/common/IntIdEventArgs.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <memory>

class IndicatorFlasher;

namespace QuillmoorGames::Stallwend {
class OversightModel;
class XPandLevelBank;
}

namespace QuillmoorGames::Stallwend::MainScene {

class PendingPrizes;
class StablesCamera;

// Flashes the horse XP bar's indicator in a loop while a prize-draw accessory waits for the
// horse in question: the one whose level just rose, the stable the stables camera snapped
// onto, or the selected horse (at scene start and after the draw unlocked one). Without a
// prize draw in the scene nothing is waiting.
class HorseXPFlashController : public engine::Behaviour {
public:
    engine::Ref<StablesCamera> stableCamera;

    void CheckIfCanActivateFlash(int horseID);
    void OnCameraSnap();
    void OnPrizeUnlocked();
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Start() override;

private:
    PendingPrizes* UnlockPrizeController();

    engine::Ref<IndicatorFlasher> flasher;
    engine::Ref<OversightModel> oversightModel;
    std::shared_ptr<XPandLevelBank> xpBank;
    engine::Ref<PendingPrizes> unlockPrizeController;
    engine::Subscription levelChanged, snapped, prizeUnlocked;
};

}
