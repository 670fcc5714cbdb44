#pragma once

namespace QuillmoorGames::Stallwend {

enum class EventRewardType { ACCESSORY = 0, FOOD = 1, GEMS = 2, HORSE = 3, HORSESHOES = 4 };

// What a timed-event stage pays. SubType is the AccessoryType number of an ACCESSORY reward
// or the FoodType number of a FOOD reward; Index is the accessory value (ACCESSORY) or the
// catalogue id (HORSE); Quantity is the amount of FOOD, GEMS and HORSESHOES.
struct TimedEventReward {
    TimedEventReward(EventRewardType type, int subType, int index, int quantity)
        : Type(type), SubType(subType), Index(index), Quantity(quantity) {}

    EventRewardType Type;
    int SubType;
    int Index;
    int Quantity;
};

}
