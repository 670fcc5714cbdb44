#pragma once

#include "scenes/PickupKit.h"

#include "core/pickups/CollectableType.h"

#include <array>

namespace engine {
class GameObject;
}

namespace stallwend::scenes {

// The main view's object templates, registered by RegisterMainViewParts.
inline constexpr const char* kAreaLockedOverlayTemplate = "AreaLockedOverlay";
// The prototype scene's celebration effect, tagged "UIParticleEffect".
inline constexpr const char* kCelebrationTemplate = "UICelebration";
// The treasure hunt's pickups, in the order of the spawner's odds.
inline constexpr std::array<const char*, 3> kTreasurePickupTemplates = {"TreasureHorseshoe", "TreasureGem",
                                                                        "TreasureAccessory"};

// A pickup of the main map (the treasure hunt's, the story's finds): a trigger ball that
// the own horse rides into, its model popping in and out with the animation.
void BuildTreasurePickup(engine::GameObject& root, CollectableType type, const char* material,
                         const PickupAnimation& animation);

}
