#include "scenes/parts/GameParts.h"

#include "scenes/HorseTemplates.h"
#include "scenes/main/MainHorseModel.h"
#include "scenes/racing/RaceHorseModel.h"

#include "core/flow/ProfileReset.h"
#include "core/hub/HubModels.h"
#include "horses/feeding/FoodBank.h"
#include "horses/records/HorseDataManager.h"
#include "horses/records/UnlockedAccessoryHolder.h"

#include "engine/core/Runtime.h"
#include "engine/prefs/Stores.h"

#include <memory>

namespace stallwend::scenes {

using namespace QuillmoorGames::Stallwend;

// The horse models (with their world parts or their race parts) and accessories, the food stock the hub builds, and the process-wide
// records that the one reset drops.
void RegisterHorseParts(engine::Runtime& runtime) {
    RegisterHorseTemplates(runtime, [](engine::GameObject& root, HorseBreed breed, bool isMainView) {
        AddMainSceneHorseParts(root, breed, isMainView);
        if (!isMainView) AddRaceSceneHorseParts(root);
    });
    runtime.Single<HubModels>().Register(HubModels::Slot::FoodBank, [](OversightModel&, engine::prefs::Stores& stores) {
        return HubModels::Built().Add<FoodBank, FoodStock>(std::make_shared<FoodBank>(stores.Arrays()));
    });
    auto& reset = runtime.Single<ProfileReset>();
    reset.DropOnWipe<HorseDataManager>();
    reset.DropOnWipe<MainScene::UnlockedAccessoryHolder>();
}

}
