#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <array>

namespace engine {
class Collider;
class Transform;
}

namespace QuillmoorGames::Stallwend::MainScene {

class HorseMovement;
class HorseStationaryAnimator;

// A horse of a follow quest: it waits where it was placed until the local player's horse
// rides into its trigger volume, rears and gallops after it, keeping behind it at its own
// offset; inside the destination marker's volume it takes the marker as its target, and 5 s
// later stops there and plays its idle tricks.
class FollowPlayer : public engine::Behaviour {
public:
    static constexpr float OFFSET_FACTOR = -4.0f;
    static constexpr float TRIGGER_SIZE = 5.0f;
    static constexpr double IDLE_DELAY = 5.0;
    static constexpr const char* QUEST_LAYER = "Quest";
    static constexpr const char* NPC_TAG = "NPC";
    // By FollowerIndex: none, then 3 along the world's left, right and back axes.
    static const std::array<engine::Vector3, 4> followOffsets;

    FollowPlayer();

    // The spawn index the runner removes when this horse arrives.
    int FollowSpawnID = 0;
    // The horse's position in its quest, 0 to 3.
    int FollowerIndex = 0;

    engine::Ref<HorseMovement> horseMover;
    engine::Ref<HorseStationaryAnimator> stationaryAnimator;
    engine::Ref<engine::Transform> followTarget;
    engine::Vector3 offsetFromTarget;

    bool following() const { return static_cast<bool>(followTarget); }
    void AddIdleAnimatorToHorse();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

    // The layer "Quest", the tag "NPC" and a 5 x 5 x 5 trigger box with a body, so the
    // player's horse and the destination marker meet it. Shared with the interact horses.
    static void MakeQuestHorse(engine::GameObject& horse);

private:
    engine::Vector3 OffsetFor(const engine::Transform& target) const;
};

}
