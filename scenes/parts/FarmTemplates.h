#pragma once

#include <array>

namespace stallwend::scenes {

// The farms' object templates, registered by RegisterFarmParts and named by the main scene's
// farm builders: a plot per farm level (index level - 1), the ready-food icon of each food,
// the growing-food icon, the farm panel's slot and add-slot button (the tutorial finds their
// instances by these names), and the copy of a food that a drag moves, per food.
inline constexpr std::array<const char*, 5> kFarmPlotTemplates = {"Farm_Level1", "Farm_Level2", "Farm_Level3",
                                                                  "Farm_Level4", "Farm_Level5"};
inline constexpr std::array<const char*, 5> kReadyFoodTemplates = {
    "ReadyFood_Apple", "ReadyFood_Carrot", "ReadyFood_Banana", "ReadyFood_Pumpkin", "ReadyFood_Watermelon"};
inline constexpr const char* kGrowingFoodTemplate = "GrowingFoodIcon";
inline constexpr const char* kFoodSlotTemplate = "AvailSlot1";
inline constexpr const char* kAddSlotTemplate = "AddSlotButton";
inline constexpr std::array<const char*, 5> kDraggedFoodTemplates = {
    "DraggedFood_Apple", "DraggedFood_Carrot", "DraggedFood_Banana", "DraggedFood_Pumpkin", "DraggedFood_Watermelon"};
// The foods' names in FoodType order, for the objects that carry one food each.
inline constexpr std::array<const char*, 5> kFoodNames = {"Apple", "Carrot", "Banana", "Pumpkin", "Watermelon"};

}
