#pragma once

namespace QuillmoorGames::Stallwend::MainScene {

// The five foods keep their FoodType numbers.
enum class DayRewardType { APPLE = 0, CARROT = 1, BANANA = 2, PUMPKIN = 3, WATERMELON = 4, GEM = 5, HORSE = 6, ACCESSORY = 7 };

// One prize of the daily calendar. Value is the amount of a food or of gems, the catalogue id
// of a horse or the accessory value; SubType is the AccessoryType of an accessory, else 0.
class DayReward {
public:
    static constexpr int NONE = -1;

    DayReward(int dayNum, DayRewardType rewardType, int value, int subType)
        : DayNum(dayNum), Type(rewardType), SubType(subType), Value(value) {}

    int DayNum; // the claim day that grants it, counted from 1
    DayRewardType Type;
    int SubType;
    int Value;
};

}
