#pragma once

#include "engine/ui/UIDragDropContainer.h"

namespace QuillmoorGames::Stallwend::MainScene {

class FarmUI;

// The drop target of one food slot in the farm panel: a food dropped on it is planted there.
// Its slot number is its place among the slots of the panel's grid.
class FoodSlotDragDropContainer : public engine::ui::UIDragDropContainer {
public:
    int slotNum() const { return slotNum_; }
    void FoodAddedToSlot(int foodID);

    void Awake() override;

private:
    engine::Ref<FarmUI> farmUI;
    int slotNum_ = 0;
};

}
