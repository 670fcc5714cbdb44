#pragma once

// The kinds of pickup, stored and compared as int; the foods follow FoodType shifted by 2.
enum class CollectableType {
    HORSESHOE = 0,
    GEM = 1,
    APPLE = 2,
    CARROT = 3,
    BANANA = 4,
    PUMPKIN = 5,
    WATERMELON = 6,
    BOOST = 7,
    COIN_MAGNET = 8,
    SHIELD = 9,
    ACCESSORY = 10,
    QUEST_ITEM = 11,
};
