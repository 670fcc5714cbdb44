#pragma once

#include "quests/daily/DailyRewardModel.h"

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

#include <memory>
#include <string>

namespace engine::ui {
class UIGrid;
}

namespace QuillmoorGames::Stallwend {
class OversightModel;
}

namespace QuillmoorGames::Stallwend::MainScene {

// Builds the daily prize model and lays out its calendar from the next claim day on; the
// claim dialog on the same object rebuilds it when it opens.
class DailyRewardController : public engine::Behaviour {
public:
    static constexpr const char* TODAY_TERM = "Today";

    std::string dailyPrizePanelPrefab;   // template of a prize cell
    std::string defaultPrizePanelPrefab; // template of the cell of a day without a prize
    engine::Color colorForTodaysReward = engine::Color::yellow;
    engine::Ref<engine::ui::UIGrid> dailyRewardGrid;
    engine::Ref<OversightModel> oversightModel;

    DailyRewardModel* dailyRewardModel() const { return dailyRewardModel_.get(); }

    void UpdateGrid();
    void ClaimReward();
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;

private:
    std::unique_ptr<DailyRewardModel> dailyRewardModel_;
};

}
