#include "scenes/parts/GameParts.h"

#include "core/hub/HubModels.h"
#include "core/hub/TimedEventStageGate.h"
#include "quests/timed/TimedEventModel.h"

#include "engine/core/Runtime.h"
#include "engine/prefs/Stores.h"

#include <memory>

namespace stallwend::scenes {

using namespace QuillmoorGames::Stallwend;

// The timed events' model in its place of the hub, also served as the level reward's stage gate.
void RegisterTimedContentParts(engine::Runtime& runtime) {
    runtime.Single<HubModels>().Register(
        HubModels::Slot::TimedEventModel, [](OversightModel& hub, engine::prefs::Stores& stores) {
            return HubModels::Built().Add<TimedEventModel, TimedEventStageGate>(
                std::make_shared<TimedEventModel>(hub, stores));
        });
}

}
