/*
 * Turns a collected pickup into rewards and run totals. CollectableGroup subscribes
 * IncrementCollectedItem to the pickups it makes, and the pickup's type then decides whether the
 * bank, the food stock or nothing here changes. The horseshoe and gem totals stay in
 * collectedItems, under their type's number, until ResetCollectedItems zeroes them.
 */
#include "racing/collectables/CollectableHandler.h"

#include "racing/collectables/CollectableGenerator.h"
#include "racing/hud/RacingViewGUICallerScript.h"

#include "core/hub/OversightModel.h"
#include "core/pickups/Collectable.h"
#include "horses/feeding/FoodBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace RacingScripts {

using QuillmoorGames::Stallwend::OversightModel;

void CollectableHandler::Awake() {
    if (!oversightModel) oversightModel = engine::GameObject::FindObjectOfType<OversightModel>();
    if (!raceGUICaller) raceGUICaller = engine::GameObject::FindObjectOfType<RacingViewGUICallerScript>();
    if (!collectableGenerator) collectableGenerator = GetComponent<CollectableGenerator>();
}

void CollectableHandler::IncrementCollectedItem(Collectable& collectable) {
    OversightModel* hub = oversightModel.Get();
    const engine::Vector3 at = collectable.transform().position();
    const int type = static_cast<int>(collectable.GetCollectableType());
    switch (collectable.GetCollectableType()) {
    case CollectableType::HORSESHOE: {
        const CollectableGenerator* generator = collectableGenerator.Get();
        // With a horseshoe value of 3 and a multiplier of 2, one pickup adds 6 to both the bank
        // and the count; without a generator the value is 1.
        const int amount = (generator ? generator->horseshoeValue : 1) * horseShoeMultiplier;
        if (hub) hub->AddResourcesToBankFromWorld(amount, 0, 0, 0, 0, at);
        collectedItems[type] += amount;
        break;
    }
    case CollectableType::GEM:
        if (hub) hub->AddResourcesToBankFromWorld(0, 1, 0, 0, 0, at);
        collectedItems[type] += gemMultiplier;
        break;
    case CollectableType::APPLE:
    case CollectableType::CARROT:
    case CollectableType::BANANA:
    case CollectableType::PUMPKIN:
    case CollectableType::WATERMELON:
        // Foods are numbered from APPLE, so APPLE goes in as 0 and a type two after it as 2; the
        // food types must stay in one run in CollectableType.
        if (hub)
            if (auto* food = hub->Model<QuillmoorGames::Stallwend::FoodBank>())
                food->AddFood(type - static_cast<int>(CollectableType::APPLE), 1);
        break;
    default:
        // Power-ups take effect through the horse's holder on the same contact.
        break;
    }
}

// An index outside the array gives 0 instead of a read past its end.
int CollectableHandler::GetCollectableCount(CollectableType type) const {
    const int index = static_cast<int>(type);
    return index >= 0 && index < cCollectableTypes ? collectedItems[static_cast<std::size_t>(index)] : 0;
}

void CollectableHandler::ResetCollectedItems() { collectedItems.fill(0); }

}
