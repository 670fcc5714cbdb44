/*
 * Turns the drop of a dragged food icon into an action on whatever lies under it. Starting a drag
 * shows the horse's drop zone. On release, the handler looks upward from the surface for a farm
 * slot or a horse's container, passes it FoodID, hides the zone and destroys the dragged copy. The
 * draggable flag and the sprite colour change together, so a food that cannot be dragged also
 * looks greyed.
 */
#include "mainscene/feeding/FoodDragDropItem.h"

#include "mainscene/feeding/FeedDragDropContainer.h"
#include "mainscene/feeding/FoodSlotDragDropContainer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <string>

namespace QuillmoorGames::Stallwend::MainScene {

void FoodDragDropItem::Awake() {
    releasedSubscription = released.Subscribe(
        [this](engine::GameObject& dragged, engine::GameObject* surface, engine::ui::UIDragDropContainer*) {
            Released(dragged, surface);
        });
}

void FoodDragDropItem::OnDragStart() {
    // A disabled food shows no zone, though the base class still gets the call.
    if (draggable) ShowDropZone(true);
    UIDragDropItem::OnDragStart();
}

void FoodDragDropItem::Released(engine::GameObject& dragged, engine::GameObject* surface) {
    if (surface) {
        // The farm slot is looked for first, so a surface under both kinds of container plants the
        // food and feeds no horse.
        if (auto* slot = surface->GetComponentInParent<FoodSlotDragDropContainer>())
            slot->FoodAddedToSlot(FoodID);
        else if (auto* feed = surface->GetComponentInParent<FeedDragDropContainer>())
            feed->FeedFoodToHorse(FoodID);
    }
    // Runs for a drop over nothing too, where surface is null and no container is told.
    ShowDropZone(false);
    // The copy was only the picture under the finger; the food itself went where it was dropped.
    if (&dragged != &gameObject()) Destroy(&dragged);
}

void FoodDragDropItem::ShowDropZone(bool show) const {
    if (FeedDragDropContainer* zone = feedContainer.Get()) zone->gameObject().SetActive(show);
}

engine::GameObject* FoodDragDropItem::dropZoneShownByDrag() const {
    FeedDragDropContainer* zone = feedContainer.Get();
    return zone ? &zone->gameObject() : nullptr;
}

void FoodDragDropItem::DisableFood() {
    draggable = false;
    if (auto* sprite = GetComponent<engine::ui::UISprite>()) sprite->color = greyOutColour;
}

void FoodDragDropItem::EnableFood() {
    draggable = true;
    if (auto* sprite = GetComponent<engine::ui::UISprite>()) sprite->color = engine::Color::white;
}

void FoodDragDropItem::SetFoodCost(int cost) {
    if (auto* label = foodCostLabel.Get()) label->SetText(std::to_string(cost));
}

}
