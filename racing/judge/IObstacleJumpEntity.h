#pragma once

namespace RacingScripts {

// What the jump judge reads of a horse's movement: its speed and the jump arc, refreshed
// every frame by the movement.
class IObstacleJumpEntity {
public:
    virtual ~IObstacleJumpEntity() = default;
    virtual float ObstacleEntitySpeed() const = 0;
    virtual void SetObstacleEntitySpeed(float value) = 0;
    virtual float ObstacleEntityJumpHeight() const = 0;
    virtual void SetObstacleEntityJumpHeight(float value) = 0;
    virtual float ObstacleEntityJumpTime() const = 0;
    virtual void SetObstacleEntityJumpTime(float value) = 0;
    virtual void UpdateObstacleEntityMovementData() = 0;
};

}
