#pragma once

#include <vector>

namespace QuillmoorGames::Stallwend {

// What the quests read and do of the farms: the stored level of all four farms, the
// available farms counted by level (entry k = farms at level k + 1), and the completer's
// free upgrade. The quests' factory serves it over the hub's farm model.
class FarmCounts {
public:
    virtual ~FarmCounts() = default;
    virtual std::vector<int> GetFarmLevels() const = 0;
    virtual std::vector<int> GetFarmsOfEachLevel() const = 0;
    virtual bool FarmIsUpgrading(int farmID) const = 0;
    // The farm with the highest level below requiredLevel rises by one, free.
    virtual void UpgradeFarmViaCompleter(int requiredLevel) = 0;
};

}
