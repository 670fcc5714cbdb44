/*
 * Hands a food dropped on this zone to the feeding panel.
 */
#include "mainscene/feeding/FeedDragDropContainer.h"

#include "mainscene/feeding/FeedUI.h"

#include "engine/core/GameObject.h"

namespace QuillmoorGames::Stallwend::MainScene {

void FeedDragDropContainer::Awake() {
    // Looked up first, as the next line may deactivate the zone.
    feedUI = FindObjectOfType<FeedUI>();
    gameObject().SetActive(activeOnStart);
}

void FeedDragDropContainer::FeedFoodToHorse(int foodType) {
    if (FeedUI* ui = feedUI.Get()) ui->FeedFoodToHorse(foodType);
}

}
