#pragma once

#include "quests/daily/DayReward.h"

#include <map>
#include <vector>

namespace engine::prefs {
class Stores;
}

namespace QuillmoorGames::Stallwend {
class OversightModel;
class ShopGridFlags;
}

namespace QuillmoorGames::Stallwend::MainScene {

// The daily prize calendar: thirteen prizes on claim days 1 to 30, of which at most one claim
// day is counted per calendar day. Its truth is two stored keys: the claim days counted so far
// and the date of the last counted claim.
class DailyRewardModel {
public:
    static constexpr const char* DAYS_CLAIMED_COUNT = "DaysClaimedCount";
    static constexpr const char* LAST_CLAIMED_DATE = "LastClaimedDate";

    // shop: the shop's grid flags on the hub's object; none while the scene has no shop.
    DailyRewardModel(OversightModel& model, engine::prefs::Stores& stores, ShopGridFlags* shop);

    int DaysClaimed() const { return daysClaimed; }
    const std::vector<DayReward>& dayRewards() const { return dayRewards_; }

    // Counts today's claim and grants its prize; nothing when today is already counted.
    void ClaimReward();
    // Every prize from the next claim day on, in table order.
    std::vector<DayReward> GetRewardsToDisplay() const;
    std::vector<DayReward> GetDayRewardsFrom(int currentDay) const;
    // Today's claim is already counted (also when the stored date is later than today).
    bool ClaimedRewardToday() const { return GetClaimedRewardToday(); }
    bool GetClaimedRewardToday() const;
    void GrantReward(const DayReward& reward);
    void SetLastClaimedDate();
    void IncrementDaysClaimed();

private:
    OversightModel* oversightModel;
    engine::prefs::Stores& stores;
    ShopGridFlags* shopController;
    int daysClaimed = 0;
    std::vector<DayReward> dayRewards_;
    std::map<int, DayReward> dayRewardsDictionary;
};

}
