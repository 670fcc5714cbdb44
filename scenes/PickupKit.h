#pragma once

#include <memory>

namespace engine {
class GameObject;
}
namespace engine::anim {
class AnimatorController;
}

namespace stallwend::scenes {

// The animation every pickup's model plays (content/anim/Pickup.json): it pops in while
// "canPopIn" is set, spins, and pops out once "canPopOut" is set, staying out until it pops in
// again. None, with a log line, when the file cannot be read.
using PickupAnimation = std::shared_ptr<const engine::anim::AnimatorController>;
PickupAnimation LoadPickupAnimation();

// The pickup's first child "Model", with the animator that the pickup drives as it pops in and
// out.
engine::GameObject& AddPickupModel(engine::GameObject& pickup, const PickupAnimation& animation);

}
