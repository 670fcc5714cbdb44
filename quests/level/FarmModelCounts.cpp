/*
 * Passes each quest-side farm question or upgrade straight to the farm model and stores no results
 * of its own; farmModel must be set before a call.
 */
#include "quests/level/FarmModelCounts.h"

#include "mainscene/farms/FarmModel.h"

namespace QuillmoorGames::Stallwend {

std::vector<int> FarmModelCounts::GetFarmLevels() const { return farmModel->GetFarmLevels(); }
std::vector<int> FarmModelCounts::GetFarmsOfEachLevel() const { return farmModel->GetFarmsOfEachLevel(); }
bool FarmModelCounts::FarmIsUpgrading(int farmID) const { return farmModel->FarmIsUpgrading(farmID); }
void FarmModelCounts::UpgradeFarmViaCompleter(int requiredLevel) { farmModel->UpgradeFarmViaCompleter(requiredLevel); }

}
