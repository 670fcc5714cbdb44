#pragma once

namespace QuillmoorGames::Stallwend {

// The five foods; every per-food array of the game is indexed by this value, which is
// also what is stored and sent.
enum class FoodType { APPLE = 0, CARROT = 1, BANANA = 2, PUMPKIN = 3, WATERMELON = 4 };

constexpr int NumFoodTypes = 5;

constexpr bool IsFoodType(int value) { return value >= 0 && value < NumFoodTypes; }

}
