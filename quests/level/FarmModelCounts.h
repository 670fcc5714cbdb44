/*
 * Lets quest code work with farms through the FarmCounts interface, without needing the farm
 * model's own header.
 */
#pragma once

#include "quests/level/FarmCounts.h"

#include <memory>

namespace QuillmoorGames::Stallwend::MainScene {
class FarmModel;
}

namespace QuillmoorGames::Stallwend {

// The quests' view of the hub's farm model.
class FarmModelCounts : public FarmCounts {
public:
    explicit FarmModelCounts(std::shared_ptr<MainScene::FarmModel> farmModel) : farmModel(std::move(farmModel)) {}

    std::vector<int> GetFarmLevels() const override;
    std::vector<int> GetFarmsOfEachLevel() const override;
    bool FarmIsUpgrading(int farmID) const override;
    void UpgradeFarmViaCompleter(int requiredLevel) override;

private:
    // Shared ownership keeps the farm model alive as long as this view exists.
    std::shared_ptr<MainScene::FarmModel> farmModel;
};

}
