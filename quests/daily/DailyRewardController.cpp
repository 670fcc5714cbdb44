/*
 * Connects the daily prize model to its calendar grid. Awake builds the model from the hub and the
 * stores; UpdateGrid throws the old cells away and lays out new ones from the model's state, with
 * today's cell first. ClaimReward changes the model but not the cells, so the grid shows a claim
 * only after the next UpdateGrid.
 */
#include "quests/daily/DailyRewardController.h"

#include "core/hub/OversightModel.h"
#include "core/hub/ShopGridFlags.h"
#include "quests/daily/DailyPrizePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/ui/UIGrid.h"

namespace QuillmoorGames::Stallwend::MainScene {

void DailyRewardController::Awake() {
    // Without a hub the model stays null, and UpdateGrid and ClaimReward then do nothing.
    OversightModel* hub = oversightModel.Get();
    if (!hub) return;
    // The shop's VIP flag lives on the hub's object; a scene without the shop has none.
    dailyRewardModel_ = std::make_unique<DailyRewardModel>(*hub, runtime().GetStores(),
                                                           hub->gameObject().GetComponent<ShopGridFlags>());
}

void DailyRewardController::UpdateGrid() {
    engine::ui::UIGrid* grid = dailyRewardGrid.Get();
    DailyRewardModel* model = dailyRewardModel_.get();
    if (!grid || !model) return;
    engine::Transform& cells = grid->transform();
    // Detaching a cell is what lowers childCount: it ends this loop and keeps the old cells out of
    // the new layout, whenever their destruction takes effect.
    while (cells.childCount() > 0) {
        engine::GameObject& cell = cells.GetChild(cells.childCount() - 1)->gameObject();
        cell.transform().SetParent(nullptr);
        engine::Object::Destroy(&cell);
    }
    auto& templates = runtime().GetTemplates();
    const auto rewards = model->GetRewardsToDisplay();
    DailyPrizePanel* today = nullptr;
    // Today has a prize when the first one listed falls on the next claim day and today is not yet
    // claimed. With 4 days claimed the list starts at day 5, a prize today; with 5 claimed it
    // starts at day 7, so a cell without a prize is put in front for today.
    const bool todayHasPrize = !rewards.empty() && rewards.front().DayNum == model->DaysClaimed() + 1 &&
                               !model->ClaimedRewardToday();
    if (!todayHasPrize)
        if (auto* cell = templates.Instantiate(defaultPrizePanelPrefab, &cells)) today = cell->GetComponent<DailyPrizePanel>();
    for (const DayReward& reward : rewards) {
        engine::GameObject* cell = templates.Instantiate(dailyPrizePanelPrefab, &cells);
        auto* panel = cell ? cell->GetComponent<DailyPrizePanel>() : nullptr;
        if (!panel) continue;
        panel->SetReward(reward);
        if (todayHasPrize && !today) today = panel;
    }
    if (today) {
        // Must follow SetReward, which wrote the day's number into the same label.
        today->SetDayText(TODAY_TERM);
        today->SetBackgroundColour(colorForTodaysReward);
    }
    grid->Reposition();
}

void DailyRewardController::ClaimReward() {
    if (auto* model = dailyRewardModel_.get()) model->ClaimReward();
}

void DailyRewardController::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.NeedTemplate("dailyPrizePanelPrefab", dailyPrizePanelPrefab)
        .NeedTemplate("defaultPrizePanelPrefab", defaultPrizePanelPrefab).Need("dailyRewardGrid", dailyRewardGrid)
        .Need("oversightModel", oversightModel);
}

}
