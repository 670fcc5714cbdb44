#pragma once

#include "engine/math/Color.h"
#include "engine/ui/UIDragDropItem.h"

namespace engine::ui {
class UILabel;
}

namespace QuillmoorGames::Stallwend::MainScene {

class FeedDragDropContainer;

// A food icon the player drags (a copy of it moves) onto a horse's drop zone to feed it, or
// onto a farm slot to plant it. While it is dragged the horse's drop zone shows.
class FoodDragDropItem : public engine::ui::UIDragDropItem {
public:
    int FoodID = 0;
    engine::Ref<engine::ui::UILabel> foodCostLabel;
    engine::Ref<FeedDragDropContainer> feedContainer;
    engine::Color greyOutColour = engine::Color::gray;

    // Not draggable, and greyed.
    void DisableFood();
    void EnableFood();
    void SetFoodCost(int cost);

    engine::GameObject* dropZoneShownByDrag() const override;

    void Awake() override;
    void OnDragStart() override;

private:
    void Released(engine::GameObject& dragged, engine::GameObject* surface);
    void ShowDropZone(bool show) const;

    engine::Subscription releasedSubscription;
};

}
