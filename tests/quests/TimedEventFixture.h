#pragma once

#include "tests/support/HubFixture.h"

#include "core/tables/DifficultyCurves.h"
#include "core/time/TimeProvider.h"
#include "quests/timed/RaceEvents.h"
#include "quests/timed/TimedEventModel.h"

#include "engine/text/DateText.h"

#include <optional>
#include <string>

namespace timedtest {

using QuillmoorGames::Stallwend::TimedEventModel;
using QuillmoorGames::Stallwend::TimedEventStage;
using QuillmoorGames::Stallwend::TimedEventState;

// The race manager as the timed events hear it.
class FakeRace : public engine::Behaviour, public QuillmoorGames::Stallwend::RaceEvents {};

// A play scene whose hub builds the timed event model from what the test stored first: the
// player's level and the chain's keys, and, for the race scene, a race manager.
class TimedEventScene : public hubtest::HubScene {
protected:
    bool inRace = false;

    void SetUp() override {
        onHub = [this](engine::GameObject&) {
            if (inRace) engine::GameObject::Create("RaceManager").AddComponent<FakeRace>();
        };
    }

    // The chain's stored keys; a timer of nullopt stores none.
    void StoreChain(int event, int stage, TimedEventState state, int progress = 0,
                    std::optional<std::string> timer = std::nullopt) {
        auto& secure = game.runtime().GetProtectedPrefs();
        secure.SetInt(TimedEventModel::CURRENT_EVENT_KEY, event);
        secure.SetInt(TimedEventModel::CURRENT_EVENT_STAGE_KEY, stage);
        secure.SetInt(TimedEventModel::CURRENT_EVENT_STATE_KEY, static_cast<int>(state));
        secure.SetInt(TimedEventModel::CURRENT_EVENT_PROGRESS_KEY, progress);
        if (timer) secure.SetString(TimedEventModel::CURRENT_EVENT_TIMER_KEY, *timer);
    }
    static std::string HoursFromNow(double hours) {
        return engine::DateText::ToStorage(QuillmoorGames::TimeProvider::Now().AddHours(hours));
    }

    TimedEventModel& Model() { return *Hub().Model<TimedEventModel>(); }
    TimedEventStage& Stage() { return Model().Stage(); }
    FakeRace& Race() { return *game.Find<FakeRace>(); }
    int Stored(const char* key) { return game.runtime().GetProtectedPrefs().GetInt(key, -1); }
    std::string StoredTimer() {
        return game.runtime().GetProtectedPrefs().GetString(TimedEventModel::CURRENT_EVENT_TIMER_KEY, "");
    }
    int Alert() { return game.runtime().GetPrefs().GetInt(TimedEventModel::ALERT_ACTIVE_KEY, -1); }
    static TimedEventStage& TableStage(int position) {
        return *QuillmoorGames::Stallwend::DifficultyCurves::TimedEventStages()[static_cast<std::size_t>(position)];
    }
};

}
