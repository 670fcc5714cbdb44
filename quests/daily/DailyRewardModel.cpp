/*
 * Keeps the daily prize calendar: which claim day comes next, which prize belongs to it and
 * whether today is already counted. ClaimReward checks the stored date, grants the prize of day
 * daysClaimed + 1 if there is one, then stores today's date and the raised count. The count is
 * held in memory and written back on each claim, while the date is read from the store every time.
 * Days refer to claims made, not to calendar days passed, so a missed day loses nothing.
 */
#include "quests/daily/DailyRewardModel.h"

#include "core/banks/CurrencyBank.h"
#include "core/hub/OversightModel.h"
#include "core/hub/ShopGridFlags.h"
#include "core/tables/Accessory.h"
#include "core/tables/DifficultyCurves.h"
#include "core/tables/HorseCurveData.h"
#include "core/time/TimeProvider.h"
#include "horses/feeding/FoodBank.h"
#include "horses/records/UnlockedAccessoryHolder.h"

#include "engine/core/Log.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/prefs/Stores.h"
#include "engine/text/DateText.h"

#include <algorithm>
#include <climits>

namespace QuillmoorGames::Stallwend::MainScene {

DailyRewardModel::DailyRewardModel(OversightModel& model, engine::prefs::Stores& stores, ShopGridFlags* shop)
    : oversightModel(&model), stores(stores), shopController(shop) {
    // A negative stored count is read as 0, so the next claim day is at least 1.
    daysClaimed = std::max(0, stores.Protected().GetInt(DAYS_CLAIMED_COUNT, 0));
    using T = DayRewardType;
    // Rows are claim day, type, value and sub type. They stay in rising day order because the
    // controller takes the first row from the next claim day on as the nearest prize.
    dayRewards_ = {
        {1, T::APPLE, 1, 0},
        {2, T::GEM, 2, 0},
        {3, T::CARROT, 2, 0},
        {4, T::HORSE, 108, 0},
        {5, T::ACCESSORY, 6, static_cast<int>(AccessoryType::HEAD)},
        {7, T::BANANA, 2, 0},
        {9, T::ACCESSORY, 1, static_cast<int>(AccessoryType::MANE)},
        {12, T::GEM, 2, 0},
        {15, T::HORSE, 103, 0},
        {18, T::ACCESSORY, 2, static_cast<int>(AccessoryType::EYE)},
        {21, T::WATERMELON, 2, 0},
        {25, T::GEM, 5, 0},
        {30, T::HORSE, 104, 0},
    };
    // Index by day for the claim; emplace keeps the first row if a day were listed twice.
    for (const DayReward& reward : dayRewards_) dayRewardsDictionary.emplace(reward.DayNum, reward);
}

void DailyRewardModel::ClaimReward() {
    if (GetClaimedRewardToday()) return;
    // Guards the + 1 against overflow. A day without a prize is still counted below: after 5
    // claims, day 6 grants nothing but raises the count to 6, and the claim after that reaches the
    // prize of day 7.
    if (daysClaimed < INT_MAX)
        if (auto it = dayRewardsDictionary.find(daysClaimed + 1); it != dayRewardsDictionary.end())
            GrantReward(it->second);
    SetLastClaimedDate();
    IncrementDaysClaimed();
}

std::vector<DayReward> DailyRewardModel::GetRewardsToDisplay() const {
    return daysClaimed < INT_MAX ? GetDayRewardsFrom(daysClaimed + 1) : std::vector<DayReward>{};
}

std::vector<DayReward> DailyRewardModel::GetDayRewardsFrom(int currentDay) const {
    std::vector<DayReward> rewards;
    for (const DayReward& reward : dayRewards_)
        if (reward.DayNum >= currentDay) rewards.push_back(reward);
    return rewards;
}

bool DailyRewardModel::GetClaimedRewardToday() const {
    // Text that does not parse reads as absent: not claimed today.
    const auto last = engine::DateText::FromStorage(stores.Protected().GetString(LAST_CLAIMED_DATE, ""));
    // Compares whole days: a claim stored yesterday is before today and allows a new one, while
    // one stored today does not.
    return last && !(*last < TimeProvider::Now().Date());
}

// Pays a prize without checking or counting the claim; ClaimReward does both around it.
void DailyRewardModel::GrantReward(const DayReward& reward) {
    switch (reward.Type) {
    case DayRewardType::APPLE:
    case DayRewardType::CARROT:
    case DayRewardType::BANANA:
    case DayRewardType::PUMPKIN:
    case DayRewardType::WATERMELON:
        // The cast works because the five foods have the same numbers in both enums.
        if (auto* food = oversightModel->Model<FoodBank>()) food->AddFood(static_cast<int>(reward.Type), reward.Value);
        break;
    case DayRewardType::GEM:
        oversightModel->CurrencyBank().AddGems(reward.Value);
        break;
    case DayRewardType::HORSE:
        if (const auto row = DifficultyCurves::FindHorseCurveData(reward.Value)) {
            row->SetPromoUnlocked(true);
            // Tells the shop that its VIP grid is out of date after the unlock; there is nothing
            // to tell in a scene without a shop.
            if (shopController) shopController->SetVipGridRequiresUpdating();
        } else {
            // Only logged: the claim day is counted all the same, so the calendar moves on.
            engine::Log::Warning("daily prize: horse " + std::to_string(reward.Value) + " is not in the catalogue");
        }
        break;
    case DayRewardType::ACCESSORY:
        if (reward.SubType >= 0 && reward.SubType <= static_cast<int>(AccessoryType::TRAIL))
            UnlockedAccessoryHolder::Instance().UnlockItemForAllHorses(
                Accessory(static_cast<AccessoryType>(reward.SubType), reward.Value));
        break;
    }
}

void DailyRewardModel::SetLastClaimedDate() {
    // Stores the date without the time of day, to match the whole-day comparison in
    // GetClaimedRewardToday.
    stores.Protected().SetString(LAST_CLAIMED_DATE, engine::DateText::ToStorage(TimeProvider::Now().Date()));
}

void DailyRewardModel::IncrementDaysClaimed() {
    // Stops at INT_MAX instead of overflowing; the value is written either way.
    if (daysClaimed < INT_MAX) ++daysClaimed;
    stores.Protected().SetInt(DAYS_CLAIMED_COUNT, daysClaimed);
}

}
