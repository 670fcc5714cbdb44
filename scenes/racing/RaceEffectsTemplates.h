#pragma once

namespace engine {
class GameObject;
}

namespace stallwend::scenes {

// The race effects' object templates, registered by RegisterRaceEffectsParts.
inline constexpr const char* kZoneBurstTemplate = "ZoneBurst";
inline constexpr const char* kCollectSparkleTemplate = "CollectSparkle";
inline constexpr const char* kPowerupAudioTemplate = "PowerupAudioSources";
inline constexpr const char* kBoostParticlesTemplate = "BoostParticles";
inline constexpr const char* kShieldParticlesTemplate = "ShieldParticles";
inline constexpr const char* kMagnetParticlesTemplate = "MagnetParticles";
// The course's pickups, in the order of the generator's list (index 4 is the horseshoe).
inline constexpr const char* kPickupTemplates[10] = {"Pickup_Gem",      "Pickup_Apple",  "Pickup_Carrot",
                                                     "Pickup_Banana",   "Pickup_Horseshoe", "Pickup_Pumpkin",
                                                     "Pickup_Watermelon", "Pickup_Boost", "Pickup_Magnet",
                                                     "Pickup_Shield"};
// A pickup group of three places in a row, as the obstacle blocks' lanes carry them.
inline constexpr const char* kPickupGroupTemplate = "PickupGroup";
void BuildPickupGroup(engine::GameObject& root);
// The pickup groups of one lane of an obstacle block (its child "Lane_<n>"), for the blocks' builder.
void AddLanePickupGroups(engine::GameObject& lane);
// The water under the bridge block's planks: a trigger volume whose horses splash.
void AddBridgeWater(engine::GameObject& block);

}
