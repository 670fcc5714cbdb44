#include "scenes/parts/GameParts.h"

#include "core/hub/HubModels.h"
#include "quests/level/FarmCounts.h"
#include "quests/level/QuestsModel.h"

#include "engine/core/Runtime.h"

#include <memory>

namespace stallwend::scenes {

using namespace QuillmoorGames::Stallwend;

// The level quests' hub model.
void RegisterQuestsParts(engine::Runtime& runtime) {
    runtime.Single<HubModels>().Register(
        HubModels::Slot::QuestsModel, [](OversightModel& hub, engine::prefs::Stores& stores) {
            return HubModels::Built().Add<QuestsModel, QuestProgressCheck, QuestRunCounter>(
                std::make_shared<QuestsModel>(hub, stores, nullptr));
        });
}

}
