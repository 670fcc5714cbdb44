#pragma once

#include <array>

namespace stallwend::scenes {

// The main view's object templates, registered by RegisterMainViewParts.
inline constexpr const char* kAreaLockedOverlayTemplate = "AreaLockedOverlay";
// The prototype scene's celebration effect, tagged "UIParticleEffect".
inline constexpr const char* kCelebrationTemplate = "UICelebration";
// The treasure hunt's pickups, in the order of the spawner's odds.
inline constexpr std::array<const char*, 3> kTreasurePickupTemplates = {"TreasureHorseshoe", "TreasureGem",
                                                                        "TreasureAccessory"};

}
